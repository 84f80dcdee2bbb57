#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/MeshCollider.h"
#include "physics/Physics.h"
#include "physics/PhysicsModule.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Mesh.h"
#include "support/TestEngine.h"

using namespace nitro;

namespace {

class RaycastTest : public ::testing::Test {
  protected:
    void SetUp() override { registerPhysicsTypes(); }

    test::TestEngine t{{.assetDir = "", .frameTime = 0.02f, .install = [](Engine& e) {
                            installPhysicsSystem(e);
                        }}};

    GameObject* box(const char* name, Vec3 at, bool trigger = false) {
        GameObject* g = t.scene().createObject(name);
        g->transform().setPosition(at);
        g->addComponent<BoxCollider>()->setIsTrigger(trigger);
        return g;
    }
};

// A camera above and behind, looking down at the road ahead, as a menu or chase camera does.
const Vec3 kEye{0, 10, -10};
Ray towards(Vec3 target) { return Ray{kEye, (target - kEye).normalized()}; }

}  // namespace

TEST_F(RaycastTest, PicksTheNearestOfThreeBoxesWithinItsLength) {
    // Three boxes on one line of sight, given far to near so creation order does not help.
    const Vec3 dir = (Vec3{0, 0, 0} - kEye).normalized();
    GameObject* far = box("far", kEye + dir * 16);
    GameObject* mid = box("mid", kEye + dir * 12, true);  // triggers are hit too
    GameObject* near = box("near", kEye + dir * 8);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(towards({0, 0, 0}), hit, 100));
    EXPECT_EQ(&hit.gameObject(), near);
    // The ray falls at 45 degrees onto the near box's top edge: in at 8 - sqrt(2) / 2.
    EXPECT_NEAR(hit.distance, 8 - std::sqrt(2.0f) / 2, 1e-3f);
    EXPECT_NEAR(Vec3::distance(hit.point, kEye + dir * hit.distance), 0, 1e-3f);
    EXPECT_LT(Vec3::dot(hit.normal, dir), -0.5f);  // facing the ray
    // The length limit: short of the nearest box nothing is hit.
    EXPECT_FALSE(Physics::raycast(towards({0, 0, 0}), hit, 7.0f));
    EXPECT_EQ(hit.collider, nullptr);
    // A mask that leaves out the near box's layer finds the trigger behind it.
    near->setLayer(9);
    ASSERT_TRUE(
        Physics::raycast(towards({0, 0, 0}), hit, Physics::kInfinity, LayerMask(~(1u << 9))));
    EXPECT_EQ(&hit.gameObject(), mid);
    // Moving a transform moves its collider for the next query.
    mid->transform().setPosition({50, 0, 0});
    ASSERT_TRUE(
        Physics::raycast(towards({0, 0, 0}), hit, Physics::kInfinity, LayerMask(~(1u << 9))));
    EXPECT_EQ(&hit.gameObject(), far);
    // "Ignore Raycast" objects are skipped by default.
    far->setLayer(2);
    near->setLayer(0);
    ASSERT_TRUE(Physics::raycast(towards({0, 0, 0}), hit));
    EXPECT_EQ(&hit.gameObject(), near);
    near->setActive(false);
    EXPECT_FALSE(Physics::raycast(towards({0, 0, 0}), hit));
}

TEST_F(RaycastTest, HitsMovingBodiesWhereTheyAreNowAndMeshesBuiltInCode) {
    GameObject* ball = t.scene().createObject("ball");
    ball->addComponent<SphereCollider>()->setRadius(0.5f);
    auto* rb = ball->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({0, 0, 50});
    t.frames(10);  // 10 units on
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Ray{{0, 5, 10}, {0, -1, 0}}, hit, 10));
    EXPECT_EQ(&hit.gameObject(), ball);
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_NEAR(hit.distance, 4.5f, 0.02f);

    // A ramp of two triangles, rising along z, as a road piece might be.
    auto ramp = std::make_shared<Mesh>();
    ramp->setVertices({{-5, 0, 20}, {5, 0, 20}, {-5, 5, 30}, {5, 5, 30}});
    ramp->setTriangles({0, 2, 1, 1, 2, 3});
    GameObject* road = t.scene().createObject("road");
    road->addComponent<MeshCollider>()->setMesh(ramp);
    ASSERT_TRUE(Physics::raycast(Ray{{0, 10, 25}, {0, -1, 0}}, hit, 20));
    EXPECT_EQ(&hit.gameObject(), road);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    EXPECT_NEAR(std::fabs(hit.normal.z), 0.447f, 1e-2f);
    // Editing the mesh rebuilds the collider.
    ramp->setVertices({{-5, 1, 20}, {5, 1, 20}, {-5, 1, 30}, {5, 1, 30}});
    ASSERT_TRUE(Physics::raycast(Ray{{0, 10, 25}, {0, -1, 0}}, hit, 20));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    // A capsule lying along x, scaled: radius 0.5 x 2, length 4 x 2 in all.
    GameObject* pipe = t.scene().createObject("pipe");
    pipe->transform().setPosition({0, 0, 40});
    pipe->transform().setLocalScale({2, 2, 2});
    auto* capsule = pipe->addComponent<CapsuleCollider>();
    capsule->setDirection(0);
    capsule->setHeight(4);
    ASSERT_TRUE(Physics::raycast(Ray{{10, 0, 40}, {-1, 0, 0}}, hit, 20));
    EXPECT_NEAR(hit.distance, 6, 1e-3f);  // the cap's tip at x = 4
    ASSERT_TRUE(Physics::raycast(Ray{{3, 10, 40}, {0, -1, 0}}, hit, 20));
    EXPECT_NEAR(hit.distance, 9, 1e-3f);  // the side at y = 1
    // A single collider can be asked on its own.
    RaycastHit own;
    EXPECT_TRUE(road->getComponent<MeshCollider>()->raycast(Ray{{0, 10, 25}, {0, -1, 0}}, own, 20));
    EXPECT_FALSE(
        ball->getComponent<SphereCollider>()->raycast(Ray{{0, 10, 25}, {0, -1, 0}}, own, 20));
}
