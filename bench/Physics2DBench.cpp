// The engine's 2D physics step against Box2D stepping the same bodies directly, in one run,
// with the ratio printed at the end. Two scenes of 300 moving boxes and 100 triggers in a
// walled bin:
//   gas   no gravity, perfectly bouncy boxes flying about and through the triggers for ever;
//   pile  boxes dropped into the bin, settling into a pile through the triggers.
// and a third, the golf ball's contact work:
//   golf  the ball shot again and again from the start platform of a terrain chunk (a concave
//         outline of 23 points with a cup, split into convex pieces), two more chunks behind
//         it, with the game's two queries each step: the ground test under the ball (a small
//         circle overlap) and the cup's line test.
// Box2D is set up as the engine sets it up, so the ratio is the engine's own cost: syncing
// transforms, writing poses back, tracking contacts and dispatching the hooks.

#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "PhysicsHarness.h"
#include "physics2d/CircleCollider2D.h"
#include "physics2d/Collision2D.h"
#include "physics2d/Physics2D.h"
#include "physics2d/Physics2DModule.h"
#include "physics2d/Physics2DSystem.h"
#include "physics2d/PhysicsMaterial2D.h"
#include "physics2d/PolygonCollider2D.h"
#include "physics2d/PolygonDecomposer.h"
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

// From the middle of the bin to the inner face of a side wall: the walls are centred at 20.5 and
// reach 0.5 to each side.
constexpr float kHalfWidth = 20;

// The one layout both sides build from. Entry i of velocities belongs to entry i of boxes, so the
// two lists must stay the same length.
struct Setup {
    bool gas;
    std::vector<Vec2> boxes, velocities, triggers;
};

// The generator is local, so a layout does not depend on which benchmarks ran before it. Only the
// gas draws velocities, so its triggers come from later numbers than the pile's and lie elsewhere.
Setup make(bool gas) {
    Setup s{gas, {}, {}, {}};
    Lcg r;
    for (int i = 0; i < kBoxes; ++i) {
        // Rows of 20, a little apart, so no box starts inside another.
        const int column = i % 20, row = i / 20;
        // Columns 0 to 19 run from x = -17.1 to 17.1, and boxes one wide at a spacing of 1.8 leave
        // gaps of 0.8.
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

// Counter-clockwise from the lower left corner, around the origin. It takes half sizes, as
// SetAsBox does on the Box2D side: {0.5, 0.5} is the unit box.
std::vector<Vec2> boxOutline(Vec2 half) {
    return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
}

// ---- the engine ----

struct Counter : Behaviour {
    // One total for the coins together, outliving the scene, so the benchmark can hand it to
    // measureSteps without reaching into any object.
    static inline long events = 0;
    void onTriggerEnter2D(Collider2D&) override { ++events; }
    void onTriggerExit2D(Collider2D&) override { ++events; }
};

// Order matters here: the types are registered before the engine is made, and the system is
// installed before it is looked up. The engine owns the system; physics only points to it.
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
        // Friction, then bounciness; these must stay equal to the friction and restitution in
        // Box2DScene.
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
            // Only the boxes get a body. Walls and coins are colliders alone, the counterpart of
            // the static bodies below.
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
    // Steps the physics system alone rather than a whole engine frame, so other systems stay out
    // of the measured time.
    void step() { physics->fixedStep(kStep); }
};

// ---- Box2D directly ----

struct Box2DScene {
    b2World world{b2Vec2(0, -9.81f)};

    explicit Box2DScene(const Setup& s) {
        if (s.gas) world.SetGravity(b2Vec2(0, 0));
        // Box2D mixes the friction of two fixtures as the square root of their product and takes
        // the larger restitution, so equal values on boxes and walls come through unchanged: 0.4
        // and 0 for the pile, 0 and 1 for the gas.
        float friction = s.gas ? 0.0f : 0.4f, restitution = s.gas ? 1.0f : 0.0f;
        // One body with one fixture. CreateFixture clones the shape, so the local one may go out
        // of scope. A solid box of 1 x 1 at density 1 weighs 1; a sensor reports overlaps but
        // pushes nothing.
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
    // 8 velocity and 3 position iterations. They decide how much solving a step does, so a change
    // on one side only would distort the ratio.
    void step() { world.Step(kStep, 8, 3); }
};

// ---- the golf ball ----

// A terrain chunk as the golf game draws it: ten columns across `width` at random heights, a
// cup two wide and three deep (walls and a parabolic bowl) after the middle, the bottom far
// below; clockwise, as the generator winds it.
std::vector<Vec2> chunk(float x0, float width, Lcg& r) {
    // For a width of 75.5 the columns are about 8.39 apart.
    const float S = width / 9, y0 = 5000;
    std::vector<Vec2> p{{x0, y0}, {x0 + 5, y0}};  // the start platform
    const int s = 7;
    for (int k = 2; k <= s; ++k) p.push_back({x0 + S * (k - 1), y0 + r.next(-5, 5)});
    // The rim is copied, since later push_backs may move the vector's storage. The bottom lies in
    // the middle of the cup, one to the right of the rim and three below it.
    Vec2 rim = p.back(), bottom = rim + Vec2{1, -3};
    p.push_back(rim + Vec2{0, -1.5f});
    // The bowl rises by 1.5 * u * u from the bottom. At k = 5, u is 1 and the height 1.5, which is
    // the foot of the right wall; the left wall's foot is the point pushed just before the loop.
    // At k = -3 and 3 the height is 0.54 on both sides.
    for (int k : {-4, -3, -2, 0, 2, 3, 4, 5}) {
        float u = 0.2f * k;
        p.push_back({bottom.x + u, bottom.y + 1.5f * u * u});
    }
    p.push_back(rim + Vec2{2, 0});
    for (int k = s + 1; k <= 8; ++k) p.push_back({x0 + S * k, y0 + r.next(-5, 5)});
    p.push_back({x0 + width, y0});
    // The two bottom corners end the clockwise turn; the edge from the last point back to the
    // first closes the outline.
    p.push_back({x0 + width, y0 - 10000});
    p.push_back({x0, y0 - 10000});
    return p;
}

// The course and the shots, shared by both sides. Each side builds its own copy from a fresh
// generator.
struct Golf {
    std::vector<std::vector<Vec2>> grounds;
    Vec2 cupFrom, cupTo;
    Golf() {
        Lcg r;
        // The starts are 75.5 apart, one chunk width, so neighbours meet edge to edge: -113.2 +
        // 75.5 = -37.7. The first entry is the chunk the ball is shot from.
        for (float x0 : {-37.7f, -113.2f, -188.7f}) grounds.push_back(chunk(x0, 75.5f, r));
        const auto& g = grounds[0];
        // Points 10 and 14 are the bowl points at u = -0.6 and 0.6, so the line is level, 1.2 long
        // and 1.09 above the bottom (0.54 + 0.55). Adding or removing an outline point ahead of
        // them in chunk() shifts these indices.
        cupFrom = g[10] + Vec2{0, 0.55f};
        cupTo = g[14] + Vec2{0, 0.55f};
    }
    // The shot of each 4 s: from the start platform, a little different every time.
    static constexpr int kShotEvery = 200;
    // The middle of the five-wide start platform (-37.7 + 2.5), with the centre one radius of 0.6
    // plus a gap of 0.01 above the ground at 5000.
    static Vec2 start() { return {-35.2f, 5000.61f}; }
    // Angles go from 45 to 69 degrees in steps of 4, speeds from 28 to 48 in steps of 5. Cycles of
    // 7 and 5 share no factor, so 35 shots pass before one repeats. Shot 8, for example, leaves at
    // 49 degrees with speed 43.
    static Vec2 launch(int shot) {
        float a = (45 + static_cast<float>(shot % 7) * 4) * kDeg2Rad;
        float v = 28 + static_cast<float>(shot % 5) * 5;
        return {std::cos(a) * v, std::sin(a) * v};
    }
};

// Adds up the beginnings and ends of the ball's contacts, in one static total as Counter does for
// the coins.
struct Hits : Behaviour {
    static inline long events = 0;
    void onCollisionEnter2D(Collision2D&) override { ++events; }
    void onCollisionExit2D(Collision2D&) override { ++events; }
};

struct EngineGolf {
    std::unique_ptr<Engine> engine;
    Physics2DSystem* physics = nullptr;
    Rigidbody2D* ball = nullptr;
    Golf golf;
    int steps = 0, shots = 0;
    long found = 0;

    EngineGolf() {
        registerSceneTypes();
        registerPhysics2DTypes();
        TypeRegistry::instance().add<Hits>("Hits");
        engine = std::make_unique<Engine>(EngineOptions{});
        installPhysics2DSystem(*engine);
        physics = engine->findSystem<Physics2DSystem>();
        Scene& scene = engine->scene();
        for (auto& outline : golf.grounds) {
            GameObject* g = scene.createObject("ground");
            // Layer 9 is the ground and layer 8 the ball; the masks in step() select them by these
            // numbers.
            g->setLayer(9);
            g->addComponent<PolygonCollider2D>()->setPoints(outline);
        }
        GameObject* b = scene.createObject("ball");
        b->setLayer(8);
        b->transform().setPosition({Golf::start().x, Golf::start().y, 5});
        auto* c = b->addComponent<CircleCollider2D>();
        c->setRadius(0.6f);
        c->setSharedMaterial(std::make_shared<PhysicsMaterial2D>(0.03f, 0.2f));
        ball = b->addComponent<Rigidbody2D>();
        // Mass, gravity scale and frozen rotation have to match the body set up in Box2DGolf, as
        // do the radius and the material above.
        ball->setMass(2);
        ball->setGravityScale(5);
        ball->setFreezeRotation(true);
        b->addComponent<Hits>();
    }
    void step() {
        // The counter is tested before it goes up, so the very first step shoots, then steps 200,
        // 400 and so on. Position and velocity are both replaced, wherever the last shot ended.
        if (steps++ % Golf::kShotEvery == 0) {
            ball->setPosition(Golf::start());
            ball->setVelocity(Golf::launch(shots++));
        }
        Vec2 at = ball->position();
        // The small circle sits on the ball's lowest point, so ground within 0.1 of it counts.
        // Both queries run before the step and see the poses the previous step left; Box2DGolf
        // keeps the same order.
        found += Physics2D::overlapCircle(at - Vec2{0, 0.6f}, 0.1f, LayerMask(1u << 9)) != nullptr;
        found +=
            static_cast<bool>(Physics2D::linecast(golf.cupFrom, golf.cupTo, LayerMask(1u << 8)));
        physics->fixedStep(kStep);
    }
};

struct Box2DGolf {
    b2World world{b2Vec2(0, -9.81f)};
    b2Body* ball = nullptr;
    Golf golf;
    int steps = 0, shots = 0;
    long found = 0;

    Box2DGolf() {
        for (auto& outline : golf.grounds) {
            // A default body definition is static and at the origin, so the outline's world
            // coordinates serve directly as the body's local ones.
            b2BodyDef def;
            b2Body* g = world.CreateBody(&def);
            std::vector<std::vector<Vec2>> pieces;
            // The pieces must have no more corners than the limit passed here, because the array
            // below has exactly that many places.
            PolygonDecomposer::decompose(outline, b2_maxPolygonVertices, pieces);
            for (auto& piece : pieces) {
                b2Vec2 v[b2_maxPolygonVertices];
                for (size_t i = 0; i < piece.size(); ++i) v[i].Set(piece[i].x, piece[i].y);
                b2PolygonShape shape;
                shape.Set(v, static_cast<int32>(piece.size()));
                b2FixtureDef fd;
                fd.shape = &shape;
                // The ground in EngineGolf is given no material, so this stands for the engine's
                // default. Against the ball's 0.03 it mixes to about 0.11.
                fd.friction = 0.4f;
                g->CreateFixture(&fd);
            }
        }
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(Golf::start().x, Golf::start().y);
        def.fixedRotation = true;
        def.gravityScale = 5;
        def.angularDamping = 0.05f;
        ball = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.6f;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 1;
        fd.friction = 0.03f;
        fd.restitution = 0.2f;
        ball->CreateFixture(&fd);
        // CreateFixture works the mass out from the density, about 1.13 for this circle, so the
        // mass of 2 must be set after it. Reading the data first keeps the centre.
        b2MassData md;
        ball->GetMassData(&md);
        md.mass = 2;
        ball->SetMassData(&md);
    }
    void step() {
        if (steps++ % Golf::kShotEvery == 0) {
            ball->SetTransform(b2Vec2(Golf::start().x, Golf::start().y), 0);
            Vec2 v = Golf::launch(shots++);
            ball->SetLinearVelocity(b2Vec2(v.x, v.y));
            // Step does not move a sleeping body, and a ball that came to rest between shots may
            // be asleep.
            ball->SetAwake(true);
        }
        b2Vec2 at = ball->GetPosition();
        found += overlapsGround(at - b2Vec2(0, 0.6f), 0.1f);
        found += hitsBall(b2(golf.cupFrom), b2(golf.cupTo));
        world.Step(kStep, 8, 3);
    }
    static b2Vec2 b2(Vec2 v) { return {v.x, v.y}; }
    // The tree query yields candidates by bounding box only, so each one gets an exact shape test.
    // The ball's own fixture is passed over, which the layer mask does on the engine side.
    bool overlapsGround(b2Vec2 at, float radius) {
        struct Query final : b2QueryCallback {
            b2CircleShape circle;
            b2Body* ball = nullptr;
            bool hit = false;
            bool ReportFixture(b2Fixture* f) override {
                if (f->GetBody() == ball) return true;
                b2Transform id;
                id.SetIdentity();
                // The circle's centre is already in world coordinates, hence the identity
                // transform for it. Child 0 is the only child a circle or polygon has.
                hit = b2TestOverlap(&circle, 0, f->GetShape(), 0, id, f->GetBody()->GetTransform());
                // Returning false ends the query, so the first real overlap is enough.
                return !hit;
            }
        } q;
        q.circle.m_radius = radius;
        q.circle.m_p = at;
        q.ball = ball;
        b2AABB box;
        box.lowerBound = at - b2Vec2(radius, radius);
        box.upperBound = at + b2Vec2(radius, radius);
        world.QueryAABB(&q, box);
        return q.hit;
    }
    bool hitsBall(b2Vec2 from, b2Vec2 to) {
        struct Ray final : b2RayCastCallback {
            b2Body* ball = nullptr;
            bool hit = false;
            float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fr) override {
                // -1 makes Box2D ignore this fixture and carry on, so ground in the way does not
                // hide the ball. Returning the fraction shortens the ray to the hit.
                if (f->GetBody() != ball) return -1;
                hit = true;
                return fr;
            }
        } r;
        r.ball = ball;
        world.RayCast(&r, from, to);
        return r.hit;
    }
};

void BM_Golf_Engine(benchmark::State& s) {
    EngineGolf scene;
    bench::measureSteps(s, scene, Hits::events);
}
// No hook runs on this side, so stepping this scene leaves Hits::events as it is.
void BM_Golf_Box2D(benchmark::State& s) {
    Box2DGolf scene;
    bench::measureSteps(s, scene, Hits::events);
}

template <class SceneT>
void run(benchmark::State& state, bool gas) {
    // Neither scene keeps a reference to the layout, so a temporary will do.
    SceneT scene(make(gas));
    bench::measureSteps(state, scene, Counter::events);
}

void BM_Gas_Engine(benchmark::State& s) { run<EngineScene>(s, true); }
void BM_Gas_Box2D(benchmark::State& s) { run<Box2DScene>(s, true); }
void BM_Pile_Engine(benchmark::State& s) { run<EngineScene>(s, false); }
void BM_Pile_Box2D(benchmark::State& s) { run<Box2DScene>(s, false); }

}  // namespace

// The step count is fixed so both sides cover the same stretch of simulation; a settled pile does
// not cost the same as a falling one.
BENCHMARK(BM_Gas_Engine)->Unit(benchmark::kMicrosecond)->Iterations(kMeasured);
BENCHMARK(BM_Gas_Box2D)->Unit(benchmark::kMicrosecond)->Iterations(kMeasured);
BENCHMARK(BM_Pile_Engine)->Unit(benchmark::kMicrosecond)->Iterations(kMeasured);
BENCHMARK(BM_Pile_Box2D)->Unit(benchmark::kMicrosecond)->Iterations(kMeasured);
// Golf has a single moving body, so a step is short and twenty times as many are taken.
BENCHMARK(BM_Golf_Engine)->Unit(benchmark::kMicrosecond)->Iterations(20 * kMeasured);
BENCHMARK(BM_Golf_Box2D)->Unit(benchmark::kMicrosecond)->Iterations(20 * kMeasured);

// The strings are the parts the benchmark names are made of, as in BM_Gas_Engine and BM_Gas_Box2D;
// rename both together.
int main(int argc, char** argv) {
    return bench::runAgainstLibrary(argc, argv, "Box2D", {"Gas", "Pile", "Golf"});
}
