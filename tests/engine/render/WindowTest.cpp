#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "RenderTestSupport.h"
#include "input/Input.h"
#include "input/InputModule.h"
#include "render/Camera.h"
#include "render/Image.h"
#include "render/Screen.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"

using namespace nitro;

// Needs a display (run under Xvfb); skipped headless.
TEST(Window, OpensShowsFramesAndTakesScreenshots) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    test::TestEngine t{{.assetDir = NITRO_TEST_ASSET_DIR, .install = [](Engine& e) {
                            registerRenderTypes();
                            installInputSystem(e);
                            RenderOptions o;
                            o.headless = false;
                            o.width = 360;
                            o.height = 640;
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
        if (i == warmUp) start = Clock::now();
        ASSERT_TRUE(rs.pumpEvents());
        t.frames(1);
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("window: %d frames in %.2f s (%.1f per second), %d draw calls, %d triangles\n",
                frames, seconds, frames / seconds, rs.lastFrameStats().drawCalls,
                rs.lastFrameStats().triangles);
    EXPECT_GT(rs.lastFrameStats().views, 0);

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
    Color red =
        img.pixel(static_cast<int>(
                      Camera::main()
                          ->worldToScreenPoint(GameObject::find("RedBox")->transform().position())
                          .x),
                  static_cast<int>(
                      Camera::main()
                          ->worldToScreenPoint(GameObject::find("RedBox")->transform().position())
                          .y));
    EXPECT_GT(red.r, red.g + 0.2f);
}
