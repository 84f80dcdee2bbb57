/*
 * Checks the screen size, captured frames and camera drawing by reading the resulting pictures
 * back pixel by pixel. The fixture gives its tests a headless engine without an asset folder and
 * one camera that clears to a known colour, so an expected pixel needs no scene content. A capture
 * is asked for first, drawn by the next frame, and waited for with finishScreenshots before its
 * file is opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RenderTestSupport.h"
#include "core/Log.h"
#include "render/Camera.h"
#include "render/Image.h"
#include "render/Screen.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"

using namespace nitro;

namespace {
class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* cam = t.scene().createObject("Camera");
        camera = cam->addComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(0.2f, 0.4f, 0.6f);
    }
    test::TestEngine t{test::renderOptions("")};
    // Borrowed from the scene inside t, which owns the component; set in SetUp.
    Camera* camera = nullptr;
};
}  // namespace

TEST_F(ScreenTest, RequestedResolutionIsReportedAndCapturedAtOnce) {
    Screen::setResolution(360, 200, false);
    EXPECT_EQ(Screen::width(), 360);
    EXPECT_EQ(Screen::height(), 200);
    Screen::captureScreenshot("ScreenShot-360X200-0.png");
    t.frames(1);
    test::renderSystem(t).finishScreenshots();
    std::string path = t.dataDir() + "/ScreenShot-360X200-0.png";
    ASSERT_TRUE(std::filesystem::exists(path));
    Image img = Image::loadFile(path);
    EXPECT_EQ(img.width, 360);
    EXPECT_EQ(img.height, 200);
    // The camera's clear colour fills the picture (on the GPU and on the null twin alike).
    EXPECT_LT(test::colorDistance(img.pixel(10, 10), camera->backgroundColor), 0.01f);
    // Only the frame asked for was drawn.
    t.frames(1);
    // The second frame had no request, so the stats still describe the captured frame with its one
    // camera.
    EXPECT_EQ(test::renderSystem(t).lastFrameStats().views, 1);
    EXPECT_FALSE(test::renderSystem(t).screenshotPending());
}

TEST_F(ScreenTest, CameraIntoAnOffScreenPictureWithItsViewportRect) {
    if (!test::renderSystem(t).prepareGpu()) GTEST_SKIP() << "no off-screen OpenGL on this machine";
    // The right half of the target: 0.5 of 64 pixels puts the left edge at x = 32, so x = 48 shows
    // the clear colour and x = 10 stays black.
    camera->rect = {0.5f, 0, 0.5f, 1};
    Image img = test::renderSystem(t).renderToImage(*camera, 64, 32);
    ASSERT_EQ(img.width, 64);
    EXPECT_LT(test::colorDistance(img.pixel(48, 16), camera->backgroundColor), 0.01f);
    EXPECT_LT(test::colorDistance(img.pixel(10, 16), Color::black()), 0.01f);
}

TEST(ScreenWithoutGpu, CapturesFallBackToTheNullTwinWithOneWarning) {
    // Set before the engine is built and valid for the whole process, so it is taken back below,
    // or later tests would run without a GPU too.
    setenv("NITRO_NO_GPU", "1", 1);
    LogCapture log;
    {
        test::TestEngine t{test::renderOptions("")};
        Camera* cam = t.scene().createObject("Camera")->addComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color(1, 0, 0);
        Screen::setResolution(32, 16, false);
        Screen::captureScreenshot("a.png");
        t.frames(1);
        // A second capture gives the warning a second chance to appear; the count at the end
        // allows one.
        Screen::captureScreenshot("b.png");
        t.frames(1);
        test::renderSystem(t).finishScreenshots();
        EXPECT_FALSE(test::renderSystem(t).usesGpu());
        Image img = Image::loadFile(t.dataDir() + "/b.png");
        EXPECT_EQ(img.width, 32);
        EXPECT_EQ(img.pixel(3, 3), Color::red());
    }
    unsetenv("NITRO_NO_GPU");
    EXPECT_EQ(log.count("warning: no off-screen OpenGL"), 1);
}

TEST_F(ScreenTest, SleepTimeoutIsKept) {
    Screen::setSleepTimeout(Screen::kNeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::kNeverSleep);
}
