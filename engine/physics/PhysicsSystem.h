#pragma once
// The 3D physics world of an engine (on Bullet, which stays inside this module's sources).
//
// Each fixed step (EngineSystem::fixedStep, after the fixed-step hooks) it:
//   1. brings the world up to date: new, removed and changed colliders and bodies, moved
//      transforms (a moved transform teleports its collider or body);
//   2. steps the simulation once by the fixed step;
//   3. writes the poses of moving bodies back to their transforms;
//   4. compares the touching pairs with the previous step and dispatches the enter and exit
//      hooks, exits first, then enters, in the order in which the colliders went live.
// Hooks therefore never run inside the simulation: handlers may create, destroy, enable and
// disable objects and components freely.
//
// Contact rules: a pair touches when the shapes overlap or are less than kContactOffset apart
// (two boxes or two spheres start touching when they overlap, then go on up to the offset;
// the parts of a body and the triangles of a mesh count where their bounding boxes overlap).
// A pair involving a trigger reports trigger hooks when at least one side has a rigid body
// (any kind); it is only tested for overlap and carries no contact points. A solid pair
// reports collision hooks when at least one side is a dynamic or frozen (not kinematic) body.
// Pairs on layers the collision matrix separates never touch.
//
// Game code uses the components and the static Physics queries; this class is what they
// talk to. Steady-state steps allocate nothing.

#include <cstddef>
#include <memory>

#include "core/Math.h"
#include "scene/EngineSystem.h"
#include "scene/LayerMask.h"

namespace nitro {

class Collider;
class DataNode;
class Engine;
class Rigidbody;
struct RaycastHit;

class PhysicsSystem final : public EngineSystem {
  public:
    static constexpr float kContactOffset = 0.01f;  // world units
    static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};

    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The running engine's physics system, or null if it has none.
    static PhysicsSystem* current();
    static PhysicsSystem* of(Engine& engine);

    void fixedStep(float dt) override;
    // Records for the colliders and bodies of a copy built ahead, so they go live without
    // allocating.
    void keepReady(const GameObject& copy) override;

    Vec3 gravity() const;
    void setGravity(Vec3 gravity);
    // The collision matrix (symmetric; every pair of layers collides by default).
    void setLayersCollide(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;
    // Applies a settings object: { "gravity": [x, y, z],
    //   "ignoreCollisions": [["LayerA", "LayerB"], ...] } (layer names from build.json).
    // Throws DataError naming the node at fault.
    void applySettings(const DataNode& settings);

    // The nearest hit within maxDistance on a layer in mask; see Physics::raycast.
    bool raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit* hit);
    // Brings the world up to date with transforms and components now (steps and queries do
    // this by themselves).
    void syncTransforms();

    // For tests and benchmarks.
    size_t colliderCount() const;
    size_t bodyCount() const;
    size_t touchingPairCount() const;
    // Seconds spent in fixed steps (everything above, hooks included) since the system began.
    double stepSeconds() const { return stepSeconds_; }

  private:
    friend class Collider;
    friend class Rigidbody;
    struct World;

    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c, bool shape);
    Rigidbody* attachedBody(const Collider& c) const;
    Bounds colliderBounds(const Collider& c);
    bool raycastCollider(const Collider& c, const Ray& ray, float maxDistance, RaycastHit& hit);

    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void bodyChanged(Rigidbody& rb);
    Vec3 velocity(const Rigidbody& rb) const;
    void setVelocity(Rigidbody& rb, Vec3 v);
    Vec3 angularVelocity(const Rigidbody& rb) const;
    void setAngularVelocity(Rigidbody& rb, Vec3 degreesPerSecond);
    // False while the body is not in the world yet (the caller keeps the force pending).
    bool addForce(Rigidbody& rb, Vec3 force, bool impulse);
    bool addTorque(Rigidbody& rb, Vec3 torque, bool impulse);

    std::unique_ptr<World> world_;
    double stepSeconds_ = 0;
};

}  // namespace nitro
