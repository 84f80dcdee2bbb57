// The engine's 3D physics step against Bullet stepping the same bodies directly, in one run,
// with the ratio printed at the end. Two scenes of 300 moving boxes and 100 triggers:
//   traffic  frozen boxes moved along lanes by their transforms each step, trigger coins on
//            the lanes (the racer's load);
//   pile     dynamic boxes dropped into a bin, settling into a pile through the triggers.
// Bullet is configured as the engine configures it, so the ratio is the engine's own cost:
// syncing transforms, writing poses back, tracking contacts and dispatching the hooks.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "PhysicsHarness.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsModule.h"
#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/SceneTypes.h"

using namespace nitro;

namespace {

using bench::kBoxes;
using bench::kMeasured;
using bench::kStep;
using bench::kTriggers;
using bench::Lcg;

// 300 boxes on 10 lanes make 30 a lane, 10 apart along the 300 of its length.
constexpr int kLanes = 10;
constexpr float kLaneLength = 300;
constexpr float kSpeed = 15;

// Box and trigger centres, handed alike to the engine and the Bullet scene.
struct Placement {
    std::vector<Vec3> boxes, triggers;
};

// Box 137 goes to lane 7, place 13: x = 21 and z from 130 to 132. The random shift of up to 2
// leaves neighbours in a lane at least 8 apart, centre to centre.
Placement traffic() {
    Placement p;
    Lcg r;
    constexpr int kPerLane = kBoxes / kLanes;
    for (int i = 0; i < kBoxes; ++i) {
        const int lane = i % kLanes, place = i / kLanes;
        p.boxes.push_back({lane * 3.0f, 0.5f, place * (kLaneLength / kPerLane) + r.next(0, 2)});
    }
    for (int i = 0; i < kTriggers; ++i)
        p.triggers.push_back({(i % kLanes) * 3.0f, 0.5f, r.next(0, kLaneLength)});
    return p;
}

Placement pile() {
    Placement p;
    Lcg r;
    // Layers of 8 x 8, a little apart, so the pile builds without boxes starting inside others.
    for (int i = 0; i < kBoxes; ++i) {
        // Box 137 gets x = 1, z = 1 and layer 2, so its height is 0.6 + 2.4 = 3. 300 boxes fill
        // four layers of 64 and put 44 in a fifth. With a spacing of 1.1 and shifts of up to 0.04,
        // unit boxes keep a gap of at least 0.02.
        const int x = i % 8, layer = i / 64, z = i / 8 % 8;
        p.boxes.push_back({x * 1.1f - 3.85f + r.next(-0.04f, 0.04f), 0.6f + layer * 1.2f,
                           z * 1.1f - 3.85f + r.next(-0.04f, 0.04f)});
    }
    for (int i = 0; i < kTriggers; ++i)
        p.triggers.push_back({r.next(-4, 4), r.next(0.5f, 4), r.next(-4, 4)});
    return p;
}

// The bin's floor and walls: centre and size.
const std::pair<Vec3, Vec3> kBin[] = {{{0, -0.5f, 0}, {12, 1, 12}},
                                      {{-5.5f, 10, 0}, {1, 20, 12}},
                                      {{5.5f, 10, 0}, {1, 20, 12}},
                                      {{0, 10, -5.5f}, {12, 20, 1}},
                                      {{0, 10, 5.5f}, {12, 20, 1}}};

// Taking off the lane length keeps the overshoot: 300.1 comes back as 0.1, not 0, so the spacing
// in a lane survives the wrap. It wraps once, so a step must be shorter than the lane.
float advance(float z) {
    z += kSpeed * kStep;
    return z > kLaneLength ? z - kLaneLength : z;
}

// ---- the engine ----

struct Counter : Behaviour {
    // One static total of coin entries and exits, handed to measureSteps.
    static inline long events = 0;
    void onTriggerEnter(Collider&) override { ++events; }
    void onTriggerExit(Collider&) override { ++events; }
};

struct EngineScene {
    std::unique_ptr<Engine> engine;
    PhysicsSystem* physics = nullptr;
    // Borrowed from the scene's objects, so they are good only while the engine lives.
    std::vector<Transform*> boxes;
    bool moving;

    EngineScene(const Placement& p, bool moving) : moving(moving) {
        registerSceneTypes();
        registerPhysicsTypes();
        engine = std::make_unique<Engine>(EngineOptions{});
        installPhysicsSystem(*engine);
        physics = engine->findSystem<PhysicsSystem>();
        Scene& s = engine->scene();
        // Only the pile needs a floor and walls; the traffic boxes are frozen and do not fall.
        if (!moving)
            for (auto& [at, size] : kBin) {
                GameObject* g = s.createObject("wall");
                g->transform().setPosition(at);
                g->addComponent<BoxCollider>()->setSize(size);
            }
        for (Vec3 at : p.boxes) {
            GameObject* g = s.createObject("box");
            g->transform().setPosition(at);
            g->addComponent<BoxCollider>();
            auto* rb = g->addComponent<Rigidbody>();
            // Frozen, the boxes move only when step() writes their transforms.
            if (moving) rb->setConstraints(RigidbodyConstraints::FreezeAll);
            boxes.push_back(&g->transform());
        }
        for (Vec3 at : p.triggers) {
            GameObject* g = s.createObject("coin");
            g->transform().setPosition(at);
            g->addComponent<BoxCollider>()->setIsTrigger(true);
            g->addComponent<Counter>();
        }
    }
    // The transforms are written before the physics step, which then has to carry them over into
    // Bullet; that syncing is part of what is measured.
    void step() {
        if (moving)
            for (Transform* t : boxes) {
                Vec3 p = t->position();
                t->setPosition({p.x, p.y, advance(p.z)});
            }
        physics->fixedStep(kStep);
    }
};

// ---- Bullet directly ----

struct BulletScene {
    // The world holds pointers to the four objects above it, so they are declared first: built
    // before it and destroyed after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape unit{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btBoxShape>> wallShapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    bool moving;

    BulletScene(const Placement& p, bool moving) : moving(moving) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // With this off, Bullet refreshes bounding boxes for active objects only. The walls and
        // coins, put to sleep below, are skipped each step.
        world.setForceUpdateAllAabbs(false);
        auto addStatic = [&](btCollisionShape* shape, Vec3 at, bool trigger) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shape);
            o->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            o->setFriction(0.6f);
            // Contacts with a coin are still found, but the solver does not push on them. The flag
            // is added to the existing ones, so the object stays static.
            if (trigger)
                o->setCollisionFlags(o->getCollisionFlags() |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
            o->forceActivationState(ISLAND_SLEEPING);
            // Adding computes the bounding box, so shape and transform are set before. The mask
            // leaves out other statics, so no pairs arise among walls and coins.
            world.addCollisionObject(
                o.get(), btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            statics.push_back(std::move(o));
        };
        if (!moving)
            for (auto& [at, size] : kBin) {
                // btBoxShape takes half sizes and kBin holds full ones: the floor of 12 x 1 x 12
                // becomes 6, 0.5, 6.
                wallShapes.push_back(
                    std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
                addStatic(wallShapes.back().get(), at, false);
            }
        for (Vec3 at : p.boxes) {
            btVector3 inertia;
            unit.calculateLocalInertia(1, inertia);
            auto b = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &unit, inertia));
            b->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            b->setInterpolationWorldTransform(b->getWorldTransform());
            b->setFriction(0.6f);
            // Bullet scales the speed by (1 - damping) to the power of the time step, so this
            // value gives a spin decay of exp(-0.05 t), whatever the step length.
            b->setDamping(0, 1 - std::exp(-0.05f));
            // Zero factors cancel the effect of forces and impulses, the counterpart of FreezeAll.
            if (moving) {
                b->setLinearFactor(btVector3(0, 0, 0));
                b->setAngularFactor(btVector3(0, 0, 0));
            }
            // The boxes never fall asleep, so a settled pile goes on being simulated.
            b->forceActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(b.get());
            bodies.push_back(std::move(b));
        }
        for (Vec3 at : p.triggers) addStatic(&unit, at, true);
    }
    // The members declared after the world die before it, so the objects are taken out while both
    // still exist.
    ~BulletScene() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
    }
    void step() {
        if (moving)
            for (auto& b : bodies) {
                btTransform t = b->getWorldTransform();
                btVector3 o = t.getOrigin();
                t.setOrigin(btVector3(o.x(), o.y(), advance(static_cast<float>(o.z()))));
                b->setWorldTransform(t);
                b->setInterpolationWorldTransform(t);
            }
        // With 0 sub-steps Bullet makes a single step of exactly the time given, without saving up
        // a remainder or interpolating.
        world.stepSimulation(kStep, 0, kStep);
    }
};

template <class SceneT>
void run(benchmark::State& state, bool moving) {
    // One flag picks both the layout and the way of stepping, so the two cannot disagree.
    SceneT scene(moving ? traffic() : pile(), moving);
    bench::measureSteps(state, scene, Counter::events);
}

void BM_Traffic_Engine(benchmark::State& s) { run<EngineScene>(s, true); }
void BM_Traffic_Bullet(benchmark::State& s) { run<BulletScene>(s, true); }
void BM_Pile_Engine(benchmark::State& s) { run<EngineScene>(s, false); }
void BM_Pile_Bullet(benchmark::State& s) { run<BulletScene>(s, false); }

}  // namespace

// Both sides take the same fixed number of steps, so they are timed over the same part of the run.
BENCHMARK(BM_Traffic_Engine)->Unit(benchmark::kMicrosecond)->Iterations(kMeasured);
BENCHMARK(BM_Traffic_Bullet)->Unit(benchmark::kMicrosecond)->Iterations(kMeasured);
BENCHMARK(BM_Pile_Engine)->Unit(benchmark::kMicrosecond)->Iterations(kMeasured);
BENCHMARK(BM_Pile_Bullet)->Unit(benchmark::kMicrosecond)->Iterations(kMeasured);

// Scene names and library name recur in the benchmark names, as in BM_Pile_Bullet; keep them in
// step.
int main(int argc, char** argv) {
    return bench::runAgainstLibrary(argc, argv, "Bullet", {"Traffic", "Pile"});
}
