/*
 * Checks when renderers report entering and leaving the cameras' views. Boxes carry a probe that
 * writes its events to a shared list; a test moves, switches or destroys something, runs frames,
 * and compares the list taken since the last look. The camera stands at z = -10 looking towards
 * larger z, so a box with a smaller z is behind it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "render/Camera.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"

using namespace nitro;

namespace {

// Global because the engine creates the probes and they hold no link to the fixture. It outlives
// each test, hence the clear in SetUp.
std::vector<std::string> gEvents;

struct VisibilityProbe : Behaviour {
    void onBecameVisible() override { gEvents.push_back(name() + " visible"); }
    void onBecameInvisible() override { gEvents.push_back(name() + " invisible"); }
};

class VisibilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gEvents.clear();
        GameObject* cam = t.scene().createObject("Camera");
        cam->transform().setPosition({0, 2, -10});
        camera = cam->addComponent<Camera>();
    }
    // Pass probe as false to put another behaviour on the object ahead of the probe, since the
    // order of adding matters to HandlerMayDestroyImmediately.
    GameObject* box(const char* name, Vec3 at, bool probe = true) {
        GameObject* g = t.scene().createObject(name);
        g->transform().setPosition(at);
        g->addComponent<MeshFilter>()->setSharedMesh(Mesh::builtin("box"));
        g->addComponent<MeshRenderer>();
        if (probe) g->addComponent<VisibilityProbe>();
        return g;
    }
    // Empties the list as it returns it, so each check covers just the events since the previous
    // take.
    std::vector<std::string> take() {
        auto e = gEvents;
        gEvents.clear();
        return e;
    }
    test::TestEngine t{test::renderOptions("")};
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(VisibilityTest, BoxMovedOutOfEveryViewBecomesInvisibleExactlyOnce) {
    // A second camera looking the same way: leaving one view but not the other is no change.
    GameObject* cam2 = t.scene().createObject("Camera2");
    cam2->transform().setPosition({0, 2, -12});
    cam2->addComponent<Camera>()->fieldOfView = 40;
    GameObject* car = box("Car", {0, 0, 20});
    t.frames(1);
    EXPECT_EQ(take(), std::vector<std::string>{"Car visible"});
    // Drive backwards past both cameras, a little per frame, as traffic leaves behind the bike.
    for (int i = 0; i < 60; ++i) {
        // Sixty steps take the car from z = 20 to z = -40, past the cameras at -10 and -12. The
        // events are taken only after the loop, so a repeated or flickering event would show as an
        // extra entry.
        car->transform().translate({0, 0, -1});
        t.frames(1);
    }
    EXPECT_EQ(take(), std::vector<std::string>{"Car invisible"});
    t.frames(10);
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(car->getComponent<Renderer>()->isVisible());
}

TEST_F(VisibilityTest, ObjectsCreatedOutOfViewAndNeverSeenGetNoEvents) {
    box("Behind", {0, 0, -30});
    // At z = 10 this box is in front of the camera, 20 units away, but 500 to the side, so it
    // tests the side of the view and not just the depth.
    box("FarAside", {500, 0, 10});
    t.frames(5);
    EXPECT_TRUE(take().empty());
}

TEST_F(VisibilityTest, DisablingTheRendererOrTheCameraCountsAsLeavingTheView) {
    GameObject* a = box("A", {0, 0, 5});
    t.frames(1);
    take();
    // One frame follows each switch and the list is taken once at the end, so the check also fixes
    // the order of the three events.
    a->getComponent<Renderer>()->setEnabled(false);
    t.frames(1);
    a->getComponent<Renderer>()->setEnabled(true);
    t.frames(1);
    camera->setEnabled(false);
    t.frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"A invisible", "A visible", "A invisible"}));
}

TEST_F(VisibilityTest, CullingMaskAndDestroyedObjects) {
    // Bit 0 lets in layer 0, where B stays because no layer is set on it. Layer 5 would need bit
    // 5.
    camera->cullingMask = LayerMask(1u << 0);
    GameObject* ui = box("OnLayer5", {0, 0, 5});
    ui->setLayer(5);
    GameObject* b = box("B", {1, 0, 5});
    t.frames(1);
    EXPECT_EQ(take(), std::vector<std::string>{"B visible"});
    // A destroyed object leaves without a last call.
    destroy(*b);
    // destroy waits for the end of the frame, so the first frame removes the box and the second
    // would show a late event.
    t.frames(2);
    EXPECT_TRUE(take().empty());
}

TEST_F(VisibilityTest, HandlerMayDestroyImmediately) {
    struct Destroyer : Behaviour {
        void onBecameInvisible() override { destroyImmediate(gameObject()); }
    };
    // Made without a probe so that Destroyer comes first: its handler then deletes the object
    // while the probe's call is still due.
    GameObject* g = box("Gone", {0, 0, 5}, false);
    g->addComponent<Destroyer>();
    g->addComponent<VisibilityProbe>();
    t.frames(1);
    take();
    // Turns false when the object dies; the raw pointer g must not be used after the next frame.
    Ref<GameObject> ref = g;
    g->transform().setPosition({0, 0, -50});
    t.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(take().empty());  // the probe after it died with the object
}
