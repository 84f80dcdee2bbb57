/*
 * Runs the renderer in a real window and feeds it real pointer and key events from outside the
 * process. The one test goes through stages that build on each other: open the window, time some
 * frames, press and release input, then resize and capture. Before each frame pumpEvents collects
 * what the X server sent, and only then does the frame let Input show it. Since those events
 * arrive in their own time, the input stages poll with a limit instead of expecting an answer in a
 * given frame.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "RenderTestSupport.h"
#include "input/Input.h"
#include "input/InputModule.h"
#include "render/Camera.h"
#include "render/Image.h"
#include "render/Screen.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"

using namespace nitro;

namespace {

// Runs an xdotool command line on the display: real input through the X server, as a player's.
void xdotool(const std::string& args) {
    // The line goes through the shell, so a pattern with spaces or a $ needs its own quotes. A
    // failed ASSERT here leaves only this helper; the calling test goes on.
    const std::string command = "xdotool " + args;
    ASSERT_EQ(std::system(command.c_str()), 0)
        << command << " failed (tools/setup.sh installs xdotool)";
}

}  // namespace

// Needs a display: the test command runs it under a virtual X server (tests/CMakeLists.txt);
// skipped where there is none.
TEST(Window, OpensShowsFramesTakesInputAndScreenshots) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    test::TestEngine t{{.assetDir = NITRO_TEST_ASSET_DIR, .install = [](Engine& e) {
                            registerRenderTypes();
                            installInputSystem(e);
                            RenderOptions o;
                            // The shared renderOptions helper installs the render system with its
                            // own settings, so this test installs one itself to ask for a window.
                            o.headless = false;
                            o.width = 360;
                            o.height = 640;
                            // The xdotool search below matches this whole title, so change both
                            // together.
                            o.title = "Nitrolane window test";
                            e.addSystem(std::make_unique<RenderSystem>(e, o));
                        }}};
    RenderSystem& rs = test::renderSystem(t);
    ASSERT_TRUE(rs.hasWindow());
    t.engine().loadSceneNow("RenderDemo");
    using Clock = std::chrono::steady_clock;
    const int warmUp = 20, frames = 120;
    Clock::time_point start;
    for (int i = 0; i < warmUp + frames; ++i) {
        // The first 20 frames run untimed; the clock starts at i = 20, which leaves exactly 120
        // frames for the rate.
        if (i == warmUp) start = Clock::now();
        ASSERT_TRUE(rs.pumpEvents());
        t.frames(1);
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("window: %d frames in %.2f s (%.1f per second), %d draw calls, %d triangles\n",
                frames, seconds, frames / seconds, rs.lastFrameStats().drawCalls,
                rs.lastFrameStats().triangles);
    EXPECT_GT(rs.lastFrameStats().views, 0);

    // The pointer and a key, pressed through the X server over the window.
    xdotool(
        "search --sync --name '^Nitrolane window test$' mousemove --window %1 100 200 "
        "mousedown 1 keydown a");
    // Each flag stays set once seen, because the button and the key may arrive in different
    // frames.
    bool down = false, key = false;
    // Gives up after 300 tries with 5 ms of sleep between them, so a missing event costs about 1.5
    // s plus the frames and doesn't hang the test.
    for (int i = 0; i < 300 && !(down && key); ++i) {
        ASSERT_TRUE(rs.pumpEvents());
        t.frames(1);
        down = down || Input::getMouseButton(0);
        key = key || Input::getKey(Key::A);
        if (!(down && key)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(down);
    EXPECT_TRUE(key);
    // Window points, origin top-left, become screen pixels, origin bottom-left.
    EXPECT_NEAR(Input::mousePosition().x, 100, 1);
    // The pointer was put 200 below the top of a 640 high window, which is 440 from the bottom.
    EXPECT_NEAR(Input::mousePosition().y, 640 - 200, 1);
    // The X server keeps a button or key down until it is told otherwise, so both are let go here.
    xdotool("mouseup 1 keyup a");
    bool released = false;
    for (int i = 0; i < 300 && !released; ++i) {
        ASSERT_TRUE(rs.pumpEvents());
        t.frames(1);
        // Unlike the press, this needs both to be up in the same frame.
        released = !Input::getMouseButton(0) && !Input::getKey(Key::A);
        if (!released) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(released);

    Screen::setResolution(640, 1136, false);
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_EQ(Screen::height(), 1136);
    std::string file = t.dataDir() + "/window.png";
    rs.requestScreenshot(file);
    rs.pumpEvents();
    t.frames(1);
    rs.finishScreenshots();
    Image img = Image::loadFile(file);
    EXPECT_EQ(img.width, 640);
    EXPECT_EQ(img.height, 1136);
    // The box is projected after the resize, so the point fits the 640 by 1136 picture.
    Color red =
        img.pixel(static_cast<int>(
                      Camera::main()
                          ->worldToScreenPoint(GameObject::find("RedBox")->transform().position())
                          .x),
                  static_cast<int>(
                      Camera::main()
                          ->worldToScreenPoint(GameObject::find("RedBox")->transform().position())
                          .y));
    // Compares channels instead of an exact colour, since lighting changes how bright the box
    // comes out.
    EXPECT_GT(red.r, red.g + 0.2f);
}
