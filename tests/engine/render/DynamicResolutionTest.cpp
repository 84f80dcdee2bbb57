#include "render/DynamicResolution.h"

#include <gtest/gtest.h>

#include <memory>

#include "RenderTestSupport.h"
#include "render/Camera.h"
#include "render/Image.h"
#include "render/Material.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"
#include "render/Screen.h"
#include "render/Shader.h"
#include "scene/GameObject.h"
#include "scene/LayerMask.h"

using namespace nitro;

namespace {

constexpr double kPeriod = 1.0 / 60;

// Feeds `frames` frames that each took `busy` periods; returns the scale after them.
float feed(DynamicResolution& d, int frames, double busy) {
    for (int i = 0; i < frames; ++i) d.frame(busy * kPeriod, kPeriod);
    return d.scale();
}

}  // namespace

TEST(DynamicResolution, LateFramesLowerTheScaleAStepAtATimeDownToItsFloorAndRoomRaisesIt) {
    DynamicResolution d(0.5f);
    EXPECT_EQ(feed(d, 11, 1.5), 1.0f);  // a dozen frames make the call
    EXPECT_EQ(feed(d, 1, 1.5), 1.0f - DynamicResolution::kStep);
    EXPECT_EQ(feed(d, 12, 1.5), 1.0f - 2 * DynamicResolution::kStep);
    EXPECT_EQ(feed(d, 1000, 3.0), 0.5f);  // never below the floor, and no tries up meanwhile
    // Frames with room enough for the next step go up one, a second or so after they calm.
    EXPECT_EQ(feed(d, 40, 0.3), 0.5f);
    EXPECT_EQ(feed(d, 40, 0.3), 0.5f + DynamicResolution::kStep);
    EXPECT_EQ(feed(d, 1000, 0.3), 1.0f);
    EXPECT_EQ(feed(d, 1000, 0.3), 1.0f);
    // Bad readings change nothing.
    d.frame(-1, kPeriod);
    d.frame(0.01, 0);
    EXPECT_EQ(d.scale(), 1.0f);
}

// A display that makes every frame take its period shows no room: a step up is tried now and
// then, and after each failed try the next one waits twice as long.
TEST(DynamicResolution, FramesHeldToTheDisplaysPeriodProbeUpwardsLessOftenAfterEachFailure) {
    DynamicResolution d(0.5f);
    d.setScale(0.75f);
    EXPECT_EQ(feed(d, 179, 1.0), 0.75f);
    EXPECT_EQ(feed(d, 1, 1.0), 0.8125f);
    EXPECT_EQ(feed(d, 12, 2.0), 0.75f);  // the try ran late: back down
    EXPECT_EQ(feed(d, 359, 1.0), 0.75f);
    EXPECT_EQ(feed(d, 1, 1.0), 0.8125f);
    EXPECT_EQ(feed(d, 300, 1.0), 0.8125f);  // this one held
}

namespace {

// A 3D camera looking at a red quad over a blue sky, and an interface camera over it drawing
// a white bar 21 pixels wide at the left edge of the 64 x 64 screen.
class ScaledView : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::renderSystem(t).prepareGpu()) GTEST_SKIP() << "no off-screen OpenGL";
        Screen::setResolution(64, 64, false);
        Camera* world = t.scene().createObject("World")->addComponent<Camera>();
        world->cullingMask = LayerMask(1u);
        auto* look = t.scene().createObject("Look")->addComponent<RenderSettings>();
        look->skyTopColor = look->skyHorizonColor = Color(0, 0, 1);
        quad("Box", {0, 0, 10}, {4, 4, 1}, Color(1, 0, 0), 0);

        GameObject* ui = t.scene().createObject("Interface");
        ui->transform().setPosition({0, 0, -100});
        Camera* cam = ui->addComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 32;  // a pixel a unit
        cam->depth = 1;
        cam->clearFlags = CameraClearFlags::Depth;
        cam->cullingMask = LayerMask(2u);
        quad("Bar", {-32 + 10.5f, 0, 0}, {21, 64, 1}, Color(1, 1, 1), 1);
    }
    void quad(const char* name, Vec3 at, Vec3 size, Color c, int layer) {
        GameObject* g = t.scene().createObject(name);
        g->setLayer(layer);
        g->transform().setPosition(at);
        g->transform().setLocalScale(size);
        g->addComponent<MeshFilter>()->setSharedMesh(Mesh::builtin("quad"));
        auto m = std::make_shared<Material>(Shader::find("Unlit"));
        m->setColor(c);
        g->addComponent<MeshRenderer>()->setSharedMaterial(m);
    }
    Image draw(float scale) {
        test::renderSystem(t).setResolutionScale(scale);
        t.frames(1);
        return test::renderSystem(t).renderScreen();
    }
    test::TestEngine t{test::renderOptions("")};
};

}  // namespace

TEST_F(ScaledView, TheWorldIsDrawnSmallerAndStretchedWhileTheInterfaceStaysSharp) {
    const Image full = draw(1.0f);
    const int calls = test::renderSystem(t).lastFrameStats().drawCalls;
    const Image half = draw(0.5f);
    EXPECT_EQ(test::renderSystem(t).resolutionScale(), 0.5f);
    EXPECT_EQ(test::renderSystem(t).lastFrameStats().drawCalls, calls + 1);  // the stretch
    for (const Image* img : {&full, &half}) {
        ASSERT_EQ(img->width, 64);
        EXPECT_LT(test::colorDistance(img->pixel(42, 32), Color(1, 0, 0)), 0.02f);
        EXPECT_LT(test::colorDistance(img->pixel(60, 60), Color(0, 0, 1)), 0.02f);
        // The bar's edge falls between two pixels of the screen, not of the smaller picture.
        EXPECT_LT(test::colorDistance(img->pixel(20, 5), Color(1, 1, 1)), 0.02f);
        EXPECT_LT(test::colorDistance(img->pixel(21, 5), Color(0, 0, 1)), 0.02f);
    }
    EXPECT_EQ(draw(0.1f).width, 64);
    EXPECT_EQ(test::renderSystem(t).resolutionScale(), 0.25f);  // the smallest it draws at
}
