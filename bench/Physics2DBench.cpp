// The engine's 2D physics step against Box2D stepping the same bodies directly, in one run,
// with the ratio printed at the end. Two scenes of 300 moving boxes and 100 triggers in a
// walled bin:
//   gas   no gravity, perfectly bouncy boxes flying about and through the triggers for ever;
//   pile  boxes dropped into the bin, settling into a pile through the triggers.
// Box2D is set up as the engine sets it up, so the ratio is the engine's own cost: syncing
// transforms, writing poses back, tracking contacts and dispatching the hooks.

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "PhysicsHarness.h"
#include "physics2d/Physics2DModule.h"
#include "physics2d/Physics2DSystem.h"
#include "physics2d/PhysicsMaterial2D.h"
#include "physics2d/PolygonCollider2D.h"
#include "physics2d/Rigidbody2D.h"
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

constexpr float kHalfWidth = 20;

struct Setup {
    bool gas;
    std::vector<Vec2> boxes, velocities, triggers;
};

Setup make(bool gas) {
    Setup s{gas, {}, {}, {}};
    Lcg r;
    for (int i = 0; i < kBoxes; ++i) {
        // Rows of 20, a little apart, so no box starts inside another.
        const int column = i % 20, row = i / 20;
        s.boxes.push_back({column * 1.8f - 17.1f, 1 + row * 1.8f});
        s.velocities.push_back(gas ? Vec2{r.next(-8, 8), r.next(-8, 8)} : Vec2{});
    }
    for (int i = 0; i < kTriggers; ++i) s.triggers.push_back({r.next(-18, 18), r.next(1, 25)});
    return s;
}

// The bin: floor, two walls and (for the gas) a lid, as centre and half size.
const std::pair<Vec2, Vec2> kBin[] = {
    {{0, -0.5f}, {kHalfWidth + 1, 0.5f}},
    {{-kHalfWidth - 0.5f, 15}, {0.5f, 16}},
    {{kHalfWidth + 0.5f, 15}, {0.5f, 16}},
    {{0, 30.5f}, {kHalfWidth + 1, 0.5f}},
};

std::vector<Vec2> boxOutline(Vec2 half) {
    return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
}

// ---- the engine ----

struct Counter : Behaviour {
    static inline long events = 0;
    void onTriggerEnter2D(Collider2D&) override { ++events; }
    void onTriggerExit2D(Collider2D&) override { ++events; }
};

struct EngineScene {
    std::unique_ptr<Engine> engine;
    Physics2DSystem* physics = nullptr;

    explicit EngineScene(const Setup& s) {
        registerSceneTypes();
        registerPhysics2DTypes();
        engine = std::make_unique<Engine>(EngineOptions{});
        installPhysics2DSystem(*engine);
        physics = engine->findSystem<Physics2DSystem>();
        if (s.gas) physics->setGravity({0, 0});
        auto surface = s.gas ? std::make_shared<PhysicsMaterial2D>(0.0f, 1.0f)
                             : std::make_shared<PhysicsMaterial2D>(0.4f, 0.0f);
        Scene& scene = engine->scene();
        for (auto& [at, half] : kBin) {
            GameObject* g = scene.createObject("wall");
            g->transform().setPosition({at.x, at.y, 0});
            auto* c = g->addComponent<PolygonCollider2D>();
            c->setPoints(boxOutline(half));
            c->setSharedMaterial(surface);
        }
        for (int i = 0; i < kBoxes; ++i) {
            GameObject* g = scene.createObject("box");
            g->transform().setPosition({s.boxes[i].x, s.boxes[i].y, 0});
            auto* c = g->addComponent<PolygonCollider2D>();
            c->setPoints(boxOutline({0.5f, 0.5f}));
            c->setSharedMaterial(surface);
            g->addComponent<Rigidbody2D>()->setVelocity(s.velocities[i]);
        }
        for (Vec2 at : s.triggers) {
            GameObject* g = scene.createObject("coin");
            g->transform().setPosition({at.x, at.y, 0});
            auto* c = g->addComponent<PolygonCollider2D>();
            c->setPoints(boxOutline({0.5f, 0.5f}));
            c->setIsTrigger(true);
            g->addComponent<Counter>();
        }
    }
    void step() { physics->fixedStep(kStep); }
};

// ---- Box2D directly ----

struct Box2DScene {
    b2World world{b2Vec2(0, -9.81f)};

    explicit Box2DScene(const Setup& s) {
        if (s.gas) world.SetGravity(b2Vec2(0, 0));
        float friction = s.gas ? 0.0f : 0.4f, restitution = s.gas ? 1.0f : 0.0f;
        auto addBox = [&](b2BodyType type, Vec2 at, Vec2 half, bool sensor) {
            b2BodyDef def;
            def.type = type;
            def.position.Set(at.x, at.y);
            def.angularDamping = 0.05f;
            b2Body* b = world.CreateBody(&def);
            b2PolygonShape shape;
            shape.SetAsBox(half.x, half.y);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.density = sensor ? 0.0f : 1.0f;
            fd.isSensor = sensor;
            fd.friction = sensor ? 0.4f : friction;
            fd.restitution = sensor ? 0.0f : restitution;
            b->CreateFixture(&fd);
            return b;
        };
        for (auto& [at, half] : kBin) addBox(b2_staticBody, at, half, false);
        for (int i = 0; i < kBoxes; ++i)
            addBox(b2_dynamicBody, s.boxes[i], {0.5f, 0.5f}, false)
                ->SetLinearVelocity(b2Vec2(s.velocities[i].x, s.velocities[i].y));
        for (Vec2 at : s.triggers) addBox(b2_staticBody, at, {0.5f, 0.5f}, true);
    }
    void step() { world.Step(kStep, 8, 3); }
};

template <class SceneT>
void run(benchmark::State& state, bool gas) {
    SceneT scene(make(gas));
    bench::measureSteps(state, scene, Counter::events);
}

void BM_Gas_Engine(benchmark::State& s) { run<EngineScene>(s, true); }
void BM_Gas_Box2D(benchmark::State& s) { run<Box2DScene>(s, true); }
void BM_Pile_Engine(benchmark::State& s) { run<EngineScene>(s, false); }
void BM_Pile_Box2D(benchmark::State& s) { run<Box2DScene>(s, false); }

}  // namespace

BENCHMARK(BM_Gas_Engine)->Unit(benchmark::kMicrosecond)->Iterations(kMeasured);
BENCHMARK(BM_Gas_Box2D)->Unit(benchmark::kMicrosecond)->Iterations(kMeasured);
BENCHMARK(BM_Pile_Engine)->Unit(benchmark::kMicrosecond)->Iterations(kMeasured);
BENCHMARK(BM_Pile_Box2D)->Unit(benchmark::kMicrosecond)->Iterations(kMeasured);

int main(int argc, char** argv) {
    return bench::runAgainstLibrary(argc, argv, "Box2D", {"Gas", "Pile"});
}
