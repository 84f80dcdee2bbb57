#pragma once
// The 2D physics world of an engine (on Box2D, which stays inside this module's sources).
//
// Each fixed step (EngineSystem::fixedStep, after the fixed-step hooks) it:
//   1. brings the world up to date: new, removed and changed colliders, bodies and materials,
//      moved transforms (a moved transform teleports its collider or body);
//   2. steps the simulation once by the fixed step;
//   3. writes the poses of moving bodies back to their transforms (x, y and the z rotation);
//   4. compares the touching pairs with the previous step and dispatches the enter and exit
//      hooks, exits first, then enters, in the order in which the colliders went live.
// Hooks never run inside the simulation: handlers may create and destroy freely.
//
// A pair touches when the shapes overlap (Box2D keeps a skin of about 0.01 units around
// polygons). Pairs need at least one dynamic body; layers the collision matrix separates never
// touch. Steady-state steps allocate nothing.

#include <cstddef>
#include <memory>
#include <vector>

#include "core/Math.h"
#include "physics2d/RaycastHit2D.h"
#include "scene/EngineSystem.h"
#include "scene/LayerMask.h"

namespace nitro {

class Collider2D;
class DataNode;
class Engine;
class Rigidbody2D;

class Physics2DSystem final : public EngineSystem {
  public:
    static constexpr Vec2 kDefaultGravity{0, -9.81f};

    Physics2DSystem();
    ~Physics2DSystem() override;
    Physics2DSystem(const Physics2DSystem&) = delete;
    Physics2DSystem& operator=(const Physics2DSystem&) = delete;

    // The running engine's 2D physics system, or null if it has none.
    static Physics2DSystem* current();
    static Physics2DSystem* of(Engine& engine);

    void fixedStep(float dt) override;

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);
    // The collision matrix (symmetric; every pair of layers collides by default).
    void setLayersCollide(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;
    // Applies a settings object: { "gravity": [x, y],
    //   "ignoreCollisions": [["LayerA", "LayerB"], ...] } (layer names from build.json).
    // Throws DataError naming the node at fault.
    void applySettings(const DataNode& settings);

    // Queries (see Physics2D). `all` receives every overlapping collider when given.
    Collider2D* overlapCircle(Vec2 point, float radius, LayerMask mask,
                              std::vector<Collider2D*>* all);
    Collider2D* overlapPoint(Vec2 point, LayerMask mask);
    RaycastHit2D linecast(Vec2 start, Vec2 end, LayerMask mask);
    // Brings the world up to date with transforms and components now.
    void syncTransforms();

    // For tests and benchmarks.
    size_t colliderCount() const;
    size_t bodyCount() const;
    size_t touchingPairCount() const;

  private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct World;

    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void colliderChanged(Collider2D& c, bool shape);
    Rigidbody2D* attachedBody(const Collider2D& c) const;
    bool colliderContains(const Collider2D& c, Vec2 point);

    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void bodyChanged(Rigidbody2D& rb);
    Vec2 velocity(const Rigidbody2D& rb) const;
    void setVelocity(Rigidbody2D& rb, Vec2 v);
    float angularVelocity(const Rigidbody2D& rb) const;
    void setAngularVelocity(Rigidbody2D& rb, float degreesPerSecond);
    // False while the body is not in the world yet (the caller keeps the force pending).
    bool addForce(Rigidbody2D& rb, Vec2 force, bool impulse);
    bool addTorque(Rigidbody2D& rb, float torque, bool impulse);
    bool awake(const Rigidbody2D& rb) const;

    std::unique_ptr<World> world_;
};

}  // namespace nitro
