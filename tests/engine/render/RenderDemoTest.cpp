#include <gtest/gtest.h>

#include <filesystem>

#include "RenderTestSupport.h"
#include "core/Log.h"
#include "render/Camera.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "render/Screen.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"

using namespace nitro;

namespace {

class RenderDemoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.engine().loadSceneNow("RenderDemo");
        if (!renderSystem().prepareGpu()) GTEST_SKIP() << "no off-screen OpenGL on this machine";
    }
    RenderSystem& renderSystem() { return test::renderSystem(t); }
    Vec2 screenOf(const char* object) {
        GameObject* g = GameObject::find(object);
        EXPECT_NE(g, nullptr) << object;
        Vec3 s = Camera::main()->worldToScreenPoint(g->transform().position());
        return {s.x, s.y};
    }
    test::TestEngine t{test::renderOptions()};
};

}  // namespace

TEST_F(RenderDemoTest, HeadlessScreenshotShowsLitShapesSkyTextAndSprite) {
    t.frames(29);
    std::string file = t.dataDir() + "/shots/demo.png";
    renderSystem().requestScreenshot(file);
    t.frames(1);
    renderSystem().finishScreenshots();
    ASSERT_TRUE(std::filesystem::exists(file));
    Image img = Image::loadFile(file);
    ASSERT_EQ(img.width, Screen::width());
    ASSERT_EQ(img.height, Screen::height());

    auto at = [&](Vec2 p) { return img.pixel(static_cast<int>(p.x), static_cast<int>(p.y)); };
    Color red = at(screenOf("RedBox"));
    EXPECT_GT(red.r, 0.45f);
    EXPECT_LT(red.g, red.r * 0.5f);
    Color blue = at(screenOf("BlueBall"));
    EXPECT_GT(blue.b, blue.r + 0.2f);
    Color green = at(screenOf("GreenPillar"));
    EXPECT_GT(green.g, green.r + 0.1f);
    EXPECT_GT(green.g, green.b);
    // Lighting: the box's sunlit top is brighter than its side turned away from the sun.
    GameObject* box = GameObject::find("RedBox");
    Vec3 top = Camera::main()->worldToScreenPoint(box->transform().position() + Vec3{0, 0.55f, 0});
    Vec3 side =
        Camera::main()->worldToScreenPoint(box->transform().transformPoint({-0.45f, 0, -0.2f}));
    EXPECT_GT(at({top.x, top.y}).r, at({side.x, side.y}).r + 0.05f);

    // The sky grades from the horizon colour to a deeper blue at the top.
    Color zenith = img.pixel(img.width / 2, img.height - 2);
    EXPECT_GT(zenith.b, zenith.r + 0.25f);
    // The coin sprite is yellow at its centre.
    Color coin = at(screenOf("Coin"));
    EXPECT_GT(coin.r, 0.8f);
    EXPECT_GT(coin.g, 0.6f);
    EXPECT_LT(coin.b, 0.45f);

    // The title (3D text seen by the interface camera) puts its yellow into the top of the picture.
    GameObject* title = GameObject::find("Title");
    Camera* ui = GameObject::find("Interface Camera")->getComponent<Camera>();
    Vec3 tc = ui->worldToScreenPoint(title->transform().position());
    int yellow = 0;
    for (int dy = -20; dy <= 20; ++dy)
        for (int dx = -150; dx <= 150; ++dx) {
            Color c = img.pixel(static_cast<int>(tc.x) + dx, static_cast<int>(tc.y) + dy);
            if (c.r > 0.85f && c.g > 0.65f && c.b < 0.4f) ++yellow;
        }
    EXPECT_GT(yellow, 300);
    // The screen label writes white pixels near the bottom left corner.
    int white = 0;
    for (int y = 20; y < 70; ++y)
        for (int x = 20; x < 260; ++x)
            if (Color c = img.pixel(x, y); c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
    EXPECT_GT(white, 200);
}

TEST_F(RenderDemoTest, EqualDrawsAreBatchedAndCountsAreReported) {
    t.frames(2);
    FrameStats s = renderSystem().drawFrameAndWait();
    EXPECT_EQ(s.views, 3);  // two cameras and the screen labels
    EXPECT_GT(s.triangles, 500);
    EXPECT_LT(s.drawCalls, 20);
}

TEST(RenderHeadless, FramesWithoutACaptureDrawNothing) {
    test::TestEngine t{test::renderOptions()};
    t.engine().loadSceneNow("RenderDemo");
    t.frames(5);
    EXPECT_EQ(test::renderSystem(t).lastFrameStats().views, 0);
    // Visibility still runs without drawing.
    EXPECT_TRUE(GameObject::find("RedBox")->getComponent<Renderer>()->isVisible());
}
