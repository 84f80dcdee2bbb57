/*
 * Checks how a Camera maps points between world, viewport and screen space, how the main camera is
 * picked, and how view anchors and object lookups build on those mappings. The fixture owns a test
 * engine and adds cameras to objects in its scene. Tests that work in pixels set the static Screen
 * resolution first, because aspect and pixel positions follow from it. The anchor test also runs a
 * frame after a change of resolution before it reads the moved objects.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "core/Text.h"
#include "render/Camera.h"
#include "render/Screen.h"
#include "render/ViewAnchor.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"

using namespace nitro;

namespace {

// The tolerance holds for each axis on its own, not for the distance between the points. A failure
// is reported at these lines, not at the caller's.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
  protected:
    Camera* make(const char* name, Vec3 position, Vec3 euler) {
        GameObject* g = t.scene().createObject(name);
        g->transform().setPosition(position);
        g->transform().setEulerAngles(euler);
        return g->addComponent<Camera>();
    }
    test::TestEngine t{test::renderOptions("")};
};

}  // namespace

TEST_F(CameraTest, PerspectiveLooksAlongPlusZWithScreenOriginBottomLeft) {
    Screen::setResolution(640, 1136, false);
    Camera* c = make("Cam", {0, 0, 0}, {0, 0, 0});
    // A point straight ahead lands in the middle, z is its distance; up is up and right is right.
    expectNear(c->worldToScreenPoint({0, 0, 10}), {320, 568, 10});
    Vec3 upRight = c->worldToScreenPoint({1, 1, 10});
    EXPECT_GT(upRight.x, 320);
    EXPECT_GT(upRight.y, 568);
    // The top edge of the picture is at half the vertical field of view.
    float top = 10 * std::tan(30 * kDeg2Rad);
    // The 30 degrees above count on a default field of view of 60, which this test does not set.
    // At distance 10 the edge is then 10 * tan 30 = 5.77 up.
    EXPECT_NEAR(c->worldToViewportPoint({0, top, 10}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(c->aspect(), 640.0f / 1136.0f, 1e-6f);
}

TEST_F(CameraTest, ConversionsRoundTripForPerspectiveAndOrthographicCameras) {
    Screen::setResolution(800, 600, false);
    // The rect is x, y, width, height as shares of the screen: {0.5, 0, 0.5, 1} is the right half,
    // pixels 400 to 800 here.
    struct Case {
        bool ortho;
        Vec3 position, euler;
        Vec4 rect;
    };
    const Case cases[] = {
        {false, {0, 3, -8}, {12, 0, 0}, {0, 0, 1, 1}},
        {false, {5, 2, 1}, {-20, 135, 10}, {0.5f, 0, 0.5f, 1}},
        {true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
        {true, {3, 4, 0}, {30, -60, 0}, {0.1f, 0.2f, 0.6f, 0.5f}},
    };
    for (const Case& k : cases) {
        Camera* c = make("Cam", k.position, k.euler);
        c->orthographic = k.ortho;
        c->rect = k.rect;
        // These points are in the camera's own space, so their z is the depth worldToScreenPoint
        // must report, whichever way the camera faces.
        for (Vec3 p : {Vec3{0.3f, 0.5f, 6}, Vec3{-2, 1, 15}, Vec3{1, -1, 3}}) {
            Vec3 world = c->transform().transformPoint(p);
            Vec3 s = c->worldToScreenPoint(world);
            EXPECT_NEAR(s.z, p.z, 1e-3f);
            expectNear(c->screenToWorldPoint(s), world, 2e-3f);
            // A ray through the screen point passes through the world point.
            Ray r = c->screenPointToRay(Vec2{s.x, s.y});
            Vec3 toPoint = world - r.origin;
            // The dot product is a distance along the ray only if the direction has length 1, so
            // the next check also fails for one that is not normalised.
            float along = Vec3::dot(toPoint, r.direction);
            expectNear(r.point(along), world, 2e-3f);
            EXPECT_GT(along, 0);
        }
        destroyImmediate(c->gameObject());
    }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheVisibleHeight) {
    Screen::setResolution(1000, 500, false);
    Camera* c = make("Ortho", {0, 0, -10}, {0, 0, 0});
    c->orthographic = true;
    c->orthographicSize = 5;
    // Half the height is 5 and the aspect is 1000 / 500 = 2, so half the width is 10. Depth 10
    // from z = -10 gives z = 0.
    expectNear(c->viewportToWorldPoint({1, 1, 10}), {10, 5, 0});
    expectNear(c->viewportToWorldPoint({0, 0, 10}), {-10, -5, 0});
    // Pixel 250 of 1000 is halfway from the centre to the left edge, so x is -5. In an
    // orthographic view the ray's origin moves with the pixel while its direction stays the
    // camera's forward.
    Ray r = c->screenPointToRay(Vec2{250, 250});
    expectNear(r.direction, {0, 0, 1});
    EXPECT_NEAR(r.origin.x, -5, 1e-3f);
}

TEST_F(CameraTest, AFitWidthKeepsTheWidthInViewOnNarrowScreensAndAnchorsFollowTheEdges) {
    Camera* c = make("Interface", {0, 0, -10}, {0, 0, 0});
    c->orthographic = true;
    c->orthographicSize = 5.68f;
    // Just the width seen at 640 x 1136 with size 5.68: 2 * 5.68 * 640 / 1136 = 6.4.
    c->fitWidth = 6.4f;
    GameObject* top = t.scene().createObject("Top");
    GameObject* bottom = t.scene().createObject("Bottom");
    GameObject* fill = t.scene().createObject("Fill");
    top->transform().setPosition({-2, 5, 0});
    bottom->transform().setPosition({2, -4.5f, 0});
    fill->transform().setLocalScale({6.8f, 11.8f, 1});
    for (auto [g, edge] : {std::pair{top, ViewEdge::Top}, std::pair{bottom, ViewEdge::Bottom},
                           std::pair{fill, ViewEdge::Fill}}) {
        auto* a = g->addComponent<ViewAnchor>();
        a->camera = c;
        a->anchor = edge;
    }
    struct Case {
        int w, h;
        float halfHeight;                         // of the view, world units
    } cases[] = {{640, 1136, 5.68f},              // the layout's own shape
                 {540, 1200, 3.2f * 1200 / 540},  // taller: the width stays, the height grows
                 {768, 1024, 5.68f},              // wider: the height stays
                 {1280, 720, 5.68f}};
    for (const Case& k : cases) {
        Screen::setResolution(k.w, k.h, false);
        t.frames(1);
        SCOPED_TRACE(str(k.w, "x", k.h));
        EXPECT_NEAR(c->orthographicHalfHeight(), k.halfHeight, 1e-3f);
        const float halfWidth = k.halfHeight * k.w / k.h;
        expectNear(c->viewportToWorldPoint({1, 1, 10}), {halfWidth, k.halfHeight, 0});
        expectNear(c->worldToScreenPoint({halfWidth, -k.halfHeight, 0}),
                   {static_cast<float>(k.w), 0, 10});
        // As far from their edges as laid out; the full-screen picture still covers the view.
        const float gained = k.halfHeight - 5.68f;
        // Positions count from the layout, not from the previous case: Top goes to 6.43 at 540 x
        // 1200 and must be back at 5 for 768 x 1024.
        expectNear(top->transform().position(), {-2, 5 + gained, 0});
        expectNear(bottom->transform().position(), {2, -4.5f - gained, 0});
        const Vec3 s = fill->transform().localScale();
        EXPECT_GE(s.x, 2 * halfWidth);
        EXPECT_GE(s.y, 2 * k.halfHeight);
        // The axes grow separately: at 540 x 1200 x stays 6.8 while y must reach 14.2, and at 1280
        // x 720 x grows about 3.16 times.
        EXPECT_NEAR(s.x / 6.8f, std::max(1.0f, halfWidth / 3.2f), 1e-3f);
    }
    // Without a fitWidth the view is orthographicSize high on every screen.
    c->fitWidth = 0;
    // This screen gave 7.11 with the fit width on. No frame runs in between, so the half height
    // must follow the fields at once.
    Screen::setResolution(540, 1200, false);
    EXPECT_NEAR(c->orthographicHalfHeight(), 5.68f, 1e-6f);
}

TEST_F(CameraTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    Camera* other = make("Other", {}, {});
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* main = make("Main", {}, {});
    main->gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), main);
    main->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    other->depth = -1;
    main->setEnabled(true);
    auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], other);
}

TEST_F(CameraTest, ScreenPointOfAnObjectUsesTheHighestCameraThatDrawsIt) {
    Screen::setResolution(640, 1136, false);
    Camera* world = make("World", {0, 0, -10}, {0, 0, 0});
    Camera* ui = make("UI", {100, 0, -10}, {0, 0, 0});
    ui->depth = 5;
    ui->orthographic = true;
    ui->cullingMask = LayerMask(1u << 5);
    // The masks share no layer, so each object has one candidate: ui for layer 5, world for layer
    // 0, where Thing is by default.
    world->cullingMask = LayerMask(1u << 0);
    GameObject* button = t.scene().createObject("Button");
    button->setLayer(5);
    button->transform().setPosition({101, 2, 0});
    GameObject* thing = t.scene().createObject("Thing");
    thing->transform().setPosition({0, 0, 0});
    auto& rs = test::renderSystem(t);
    auto b = rs.screenPointOf("Button");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->camera, ui);
    // Orthographic size 5 over 1136 pixels: 113.6 pixels per unit, both ways.
    EXPECT_NEAR(b->screen.x, 320 + 113.6f, 0.5f);
    EXPECT_NEAR(b->screen.y, 568 + 2 * 113.6f, 0.5f);
    auto th = rs.screenPointOf("Thing");
    ASSERT_TRUE(th);
    EXPECT_EQ(th->camera, world);
    EXPECT_FALSE(rs.screenPointOf("Nobody"));
}
