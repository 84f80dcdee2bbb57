/*
 * Runs the 2D physics module inside a small test engine and checks what scripts observe: resting
 * places, query results, contact callbacks, forces, settings and data loading. The fixture builds
 * a fresh engine for each test, and its helpers put a ground polygon on layer 9 and balls on layer
 * 8, numbers that the masks in the tests rely on. Both helpers attach a logging behaviour that
 * writes contact callbacks to one global list, so entries from different objects stay in delivery
 * order. Frames last 0.02 s, so a test sets up objects, steps time by frames or seconds, then
 * compares positions with hand-worked values. The data test stands apart with its own engine,
 * since it needs a real asset directory.
 */
#include <gtest/gtest.h>

#include "core/Log.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "physics2d/CircleCollider2D.h"
#include "physics2d/Collision2D.h"
#include "physics2d/Physics2D.h"
#include "physics2d/Physics2DModule.h"
#include "physics2d/Physics2DSystem.h"
#include "physics2d/PhysicsMaterial2D.h"
#include "physics2d/PolygonCollider2D.h"
#include "physics2d/Rigidbody2D.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Prefab.h"
#include "support/TestEngine.h"

using namespace nitro;

namespace {

// Shared by all loggers so that the order between objects can be compared. It outlives a single
// test, hence the clear in SetUp.
std::vector<std::string> gLog;

// Turns each contact callback into an entry of the form "receiver.hook:other", for example
// "ball.triggerEnter:gate". A test can set react to run code from inside the callback, which is
// how destruction during delivery is exercised.
struct ContactLog2D : Behaviour {
    std::function<void(ContactLog2D&, const std::string& hook, Collider2D& other)> react;
    Vec2 firstNormal;

    void note(const char* hook, Collider2D& other) {
        // The entry is written before react runs, because react may destroy either object and both
        // names are read here.
        gLog.push_back(name() + "." + hook + ":" + other.name());
        if (react) react(*this, hook, other);
    }
    void onTriggerEnter2D(Collider2D& o) override { note("triggerEnter", o); }
    void onTriggerExit2D(Collider2D& o) override { note("triggerExit", o); }
    void onCollisionEnter2D(Collision2D& c) override {
        // An enter without contact points leaves the previous value in place; a later enter with
        // contacts overwrites it.
        if (c.contactCount() > 0) firstNormal = c.getContact(0).normal;
        note("collisionEnter", c.collider());
    }
    void onCollisionExit2D(Collision2D& c) override { note("collisionExit", c.collider()); }
};

// Matches whole entries, so receiver, hook and other object must all agree.
int count(const std::string& entry) {
    return static_cast<int>(std::count(gLog.begin(), gLog.end(), entry));
}

// A terrain chunk's outline as the golf generator builds it (clockwise): a gentle slope, a
// parabolic cup one unit deep between x = -1 and 1, flat ground, and the bottom at y = -5.
std::vector<Vec2> cupOutline() {
    // The first point is given twice, so the collider also has to cope with an edge of zero
    // length.
    std::vector<Vec2> p{{-10, 0}, {-10, 0}};
    for (float x = -9; x < -1; x += 1) p.push_back({x, 0});
    for (int i = 0; i <= 10; ++i) {
        // Runs from the rim at (-1, 0) through the lowest point (0, -1) at i = 5 to the other rim
        // at (1, 0), so both ends meet the flat ground at y = 0.
        float x = -1 + 0.2f * i;
        p.push_back({x, x * x - 1});
    }
    for (float x = 2; x <= 10; x += 1) p.push_back({x, 0});
    p.push_back({10, -5});
    p.push_back({-10, -5});
    return p;
}

// The engine member is constructed before SetUp runs, so the types are registered after the system
// is installed but before a test creates any component.
class Physics2DTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gLog.clear();
        registerPhysics2DTypes();
    }

    test::TestEngine t{{.assetDir = "", .frameTime = 0.02f, .install = [](Engine& e) {
                            installPhysics2DSystem(e);
                        }}};

    // Has no Rigidbody2D, so it stays put while balls land on it. Layer 9 is what the groundOnly
    // mask selects.
    GameObject* ground(std::vector<Vec2> outline) {
        GameObject* g = t.scene().createObject("ground");
        g->setLayer(9);
        g->addComponent<PolygonCollider2D>()->setPoints(std::move(outline));
        g->addComponent<ContactLog2D>();
        return g;
    }
    GameObject* ball(const char* name, Vec2 at, float radius = 0.25f) {
        GameObject* g = t.scene().createObject(name);
        g->setLayer(8);
        // The depth of 5 is there to show that the 2D simulation writes only x and y back to the
        // transform.
        g->transform().setPosition({at.x, at.y, 5});
        g->addComponent<CircleCollider2D>()->setRadius(radius);
        g->addComponent<Rigidbody2D>();
        g->addComponent<ContactLog2D>();
        return g;
    }
    Vec2 at(GameObject* g) {
        Vec3 p = g->transform().position();
        return {p.x, p.y};
    }
};

}  // namespace

// The cup's floor curves with a radius of about 0.5, so a ball of radius 0.25 fits and touches the
// bottom: its centre rests near -1 + 0.25 = -0.75. On flat ground the centre rests at 0 + 0.25.
TEST_F(Physics2DTest, ABallDroppedIntoAConcaveCupComesToRestInsideItWhateverTheWinding) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "counter-clockwise" : "clockwise");
        std::vector<Vec2> outline = cupOutline();
        if (reversed) std::reverse(outline.begin(), outline.end());
        GameObject* g = ground(outline);
        GameObject* inCup = ball("inCup", {0.3f, 3});
        GameObject* onTop = ball("onTop", {5, 3});
        GameObject* buried = ball("buried", {-5, -0.1f});  // starts half inside the ground
        for (GameObject* b : {inCup, onTop, buried}) {
            // Drag takes the energy out of the rocking in the cup, so that the ball is nearly
            // still when its speed is checked.
            b->getComponent<Rigidbody2D>()->setDrag(0.5f);
            b->getComponent<Rigidbody2D>()->setAngularDrag(2);
        }
        t.seconds(10);
        Vec2 c = at(inCup);
        EXPECT_LT(std::fabs(c.x), 0.1f);
        EXPECT_NEAR(c.y, -0.75f, 0.05f);  // on the cup's floor
        EXPECT_LT(inCup->getComponent<Rigidbody2D>()->velocity().length(), 0.01f);
        EXPECT_NEAR(at(onTop).y, 0.25f, 0.02f);
        EXPECT_NEAR(at(onTop).x, 5, 0.01f);
        EXPECT_NEAR(at(buried).y, 0.25f, 0.02f);           // pushed out through the top
        EXPECT_EQ(inCup->transform().position().z, 5.0f);  // depth untouched
        // Removed at once, so the second winding starts without the first ground and balls in its
        // way.
        for (GameObject* o : {g, inCup, onTop, buried}) destroyImmediate(*o);
    }
}

TEST_F(Physics2DTest, ALineTestWithAMaskSeesOnlyItsLayer) {
    ground(cupOutline());
    GameObject* b = ball("ball", {0, 0});
    t.seconds(3);  // settled in the cup, its centre near y = -0.75
    const LayerMask player(1u << 8), groundOnly(1u << 9);
    // The golf cup line: across the cup, through the ball.
    RaycastHit2D hit = Physics2D::linecast({-0.5f, -0.6f}, {0.5f, -0.6f}, player);
    // The ball's centre is 0.15 below the line, so the line cuts it at x = -0.2 and 0.2 (0.25² -
    // 0.15² = 0.2²). The hit is therefore expected at a fraction near 0.3.
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.gameObject(), b);
    EXPECT_GT(hit.fraction, 0);
    EXPECT_LT(hit.fraction, 0.5f);
    // The line is exactly one unit long, so distance and fraction have the same value.
    EXPECT_NEAR(hit.distance, hit.fraction * 1.0f, 1e-4f);
    // At y = -0.6 the cup is open to about x = ±0.63, so the whole line runs through air as far as
    // the ground is concerned.
    EXPECT_FALSE(Physics2D::linecast({-0.5f, -0.6f}, {0.5f, -0.6f}, groundOnly));
    // From inside the ground: the ground is hit at the start, unless the mask leaves it out.
    RaycastHit2D fromInside = Physics2D::linecast({-3, -0.6f}, {0.5f, -0.6f}, groundOnly);
    ASSERT_TRUE(fromInside);
    EXPECT_EQ(fromInside.collider->name(), "ground");
    EXPECT_EQ(fromInside.fraction, 0.0f);
    // The same start inside the ground, but the mask drops the ground, so the line carries on to
    // the ball.
    hit = Physics2D::linecast({-3, -0.6f}, {0.5f, -0.6f}, player);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.gameObject(), b);
    // A zero-length line at the origin, as a generator that is not current tests.
    EXPECT_FALSE(Physics2D::linecast({0, 0}, {0, 0}, player));
    // The ball's ground test: a small circle under it.
    EXPECT_NE(Physics2D::overlapCircle(at(b) - Vec2{0, 0.25f}, 0.1f, groundOnly), nullptr);
    EXPECT_EQ(Physics2D::overlapCircle(at(b) + Vec2{0, 1}, 0.1f, groundOnly), nullptr);
    // The default mask lets layers 8 and 9 through, and each collider is listed once: the ball and
    // the ground.
    EXPECT_EQ(Physics2D::overlapCircleAll(at(b), 2, LayerMask()).size(), 2u);
    EXPECT_EQ(Physics2D::overlapPoint(at(b), player), b->getComponent<Collider2D>());
}

// Balls a and b hold the same material object, while c holds a separate one with equal values.
// Ball c is the control: it must stay dead when the shared one is changed.
TEST_F(Physics2DTest, ChangingASharedMaterialChangesTheBounceOfEveryBallUsingIt) {
    ground({{-10, 0}, {10, 0}, {10, -2}, {-10, -2}});
    auto shared = std::make_shared<PhysicsMaterial2D>(0.4f, 0.0f);
    GameObject* a = ball("a", {-3, 3});
    GameObject* b = ball("b", {0, 3});
    GameObject* c = ball("c", {3, 3});
    a->getComponent<Collider2D>()->setSharedMaterial(shared);
    b->getComponent<Collider2D>()->setSharedMaterial(shared);
    c->getComponent<Collider2D>()->setSharedMaterial(
        std::make_shared<PhysicsMaterial2D>(0.4f, 0.0f));
    // Gives only the current height; the maximum is kept by the loop in drop.
    auto highestAfterImpact = [&](GameObject* g) { return at(g).y; };
    auto drop = [&]() {
        float top[3] = {-1e9f, -1e9f, -1e9f};
        GameObject* balls[3] = {a, b, c};
        for (GameObject* g : balls) {
            Vec2 p = at(g);
            g->getComponent<Rigidbody2D>()->setPosition({p.x, 3});
            g->getComponent<Rigidbody2D>()->setVelocity({0, 0});
        }
        // Heights are sampled only after the first impact. Otherwise the starting height of 3
        // would count as the top of the bounce.
        t.frames(45);  // 0.9 s: all have hit the ground once
        for (int f = 0; f < 55; ++f) {
            t.frames(1);
            for (int i = 0; i < 3; ++i) top[i] = std::max(top[i], highestAfterImpact(balls[i]));
        }
        return std::vector<float>(top, top + 3);
    };
    std::vector<float> dead = drop();
    for (float h : dead) EXPECT_LT(h, 0.3f);
    shared->setBounciness(0.9f);  // the golf manager's set-up does this on the ball's material
    std::vector<float> bouncy = drop();
    EXPECT_GT(bouncy[0], 1.5f);
    EXPECT_GT(bouncy[1], 1.5f);
    EXPECT_LT(bouncy[2], 0.3f);
}

// The ball falls from y = 4 through the gate at y = 2 and lands on the ground. The gate is given
// no points, so the test depends on the collider's default outline.
TEST_F(Physics2DTest, TriggersAndCollisionsReportOnceToBothSidesInOrder) {
    ground({{-10, 0}, {10, 0}, {10, -2}, {-10, -2}});
    GameObject* gate = t.scene().createObject("gate");
    gate->transform().setPosition({0, 2, 0});
    auto* sensor = gate->addComponent<PolygonCollider2D>();
    sensor->setIsTrigger(true);
    gate->addComponent<ContactLog2D>();
    GameObject* b = ball("ball", {0, 4});
    t.seconds(2);
    // The whole list is compared, so a missing, repeated or reordered callback fails, as would a
    // second landing after a bounce.
    EXPECT_EQ(gLog, (std::vector<std::string>{"gate.triggerEnter:ball", "ball.triggerEnter:gate",
                                              "gate.triggerExit:ball", "ball.triggerExit:gate",
                                              "ground.collisionEnter:ball",
                                              "ball.collisionEnter:ground"}));
    // The normal points from the other collider towards the receiver.
    EXPECT_NEAR(b->getComponent<ContactLog2D>()->firstNormal.y, 1, 1e-3f);
    EXPECT_NEAR(GameObject::find("ground")->getComponent<ContactLog2D>()->firstNormal.y, -1, 1e-3f);
}

// Both balls start at the same height and reach the same ground together, so one handler destroys
// the ground while the other ball's contact is also due. Both handlers are still expected to run.
TEST_F(Physics2DTest, HandlersMayDestroyEitherSide) {
    ground({{-10, 0}, {10, 0}, {10, -2}, {-10, -2}});
    GameObject* b1 = ball("b1", {-2, 1});
    GameObject* b2 = ball("b2", {2, 1});
    b1->getComponent<ContactLog2D>()->react = [](ContactLog2D& self, const std::string& hook,
                                                 Collider2D&) {
        if (hook == "collisionEnter") destroy(self.gameObject());
    };
    b2->getComponent<ContactLog2D>()->react = [](ContactLog2D&, const std::string& hook,
                                                 Collider2D& other) {
        if (hook == "collisionEnter") destroyImmediate(other.gameObject());  // the ground, at once
    };
    // The Ref tests false once its object is gone, whereas the raw pointer b1 could no longer be
    // used.
    Ref<GameObject> r1 = b1;
    t.seconds(1);
    EXPECT_FALSE(r1);
    EXPECT_EQ(GameObject::find("ground"), nullptr);
    EXPECT_EQ(count("b2.collisionEnter:ground"), 1);
    // A ball still held up would rest at y = 0.25.
    EXPECT_LT(at(b2).y, -1.0f);  // nothing holds it up any more
}

TEST_F(Physics2DTest, ForcesPositionsAndBodyTypes) {
    GameObject* g = ball("ball", {0, 0});
    auto* rb = g->getComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    rb->setMass(2);
    t.frames(1);
    // Continuous forces add up until the next step, then stop.
    rb->addForce({2, 0});
    rb->addForce({2, 0});
    t.frames(1);
    // Two forces of 2 make 4; divided by mass 2 and applied for 0.02 s that gives 0.04.
    EXPECT_NEAR(rb->velocity().x, 4 / 2.0f * 0.02f, 1e-5f);
    t.frames(1);
    // Still 0.04 and not 0.08: the forces were used up by the previous step.
    EXPECT_NEAR(rb->velocity().x, 0.04f, 1e-5f);
    rb->addForce({0, 6}, ForceMode2D::Impulse);
    // An impulse changes the velocity at once, by 6 / 2 = 3, with no frame in between.
    EXPECT_NEAR(rb->velocity().y, 3, 1e-5f);
    // Setting the position teleports the body and keeps its velocity.
    rb->setPosition({10, 10});
    t.frames(1);
    EXPECT_NEAR(at(g).x, 10 + 0.04f * 0.02f, 1e-4f);
    EXPECT_NEAR(at(g).y, 10 + 3 * 0.02f, 1e-4f);
    // Kinematic: moved by its velocity, not by gravity or forces.
    rb->setBodyType(RigidbodyType2D::Kinematic);
    rb->setGravityScale(1);
    rb->setVelocity({1, 0});
    rb->addForce({0, 100});
    t.frames(10);
    // Ten frames at speed 1 add 0.2 to the x reached before the switch to kinematic.
    EXPECT_NEAR(at(g).x, 10 + 0.04f * 0.02f + 0.2f, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-5f);
    rb->setBodyType(RigidbodyType2D::Static);
    Vec2 before = at(g);
    t.frames(10);
    // Compared exactly, since a static body must not move at all, even though it was given a
    // velocity of 1 earlier.
    EXPECT_EQ(at(g), before);
}

TEST_F(Physics2DTest, PolygonPointsReadBackAndReplacedAtRunTime) {
    GameObject* gr = ground({{-10, 0}, {10, 0}, {10, -2}, {-10, -2}});
    GameObject* b = ball("ball", {0, 1});
    t.seconds(2);
    EXPECT_NEAR(at(b).y, 0.25f, 0.02f);
    std::vector<Vec2> lower{{-10, -3}, {10, -3}, {10, -6}, {-10, -6}};
    auto* poly = gr->getComponent<PolygonCollider2D>();
    poly->setPoints(lower);
    EXPECT_EQ(poly->points(), lower);
    t.seconds(2);  // the resting ball wakes and falls to the new surface
    // The new top is at y = -3, and the radius of 0.25 is added to it.
    EXPECT_NEAR(at(b).y, -2.75f, 0.02f);
    // Moving the ground object moves its collider.
    gr->transform().setPosition({0, 1, 0});
    t.seconds(2);
    // Raising the ground by 1 puts its top at -2, above the ball's centre at -2.75. The ball has
    // to be pushed out upwards, to -2 + 0.25.
    EXPECT_NEAR(at(b).y, -1.75f, 0.02f);
}

TEST_F(Physics2DTest, SettingsFromDataSetGravityAndIgnoredLayerPairs) {
    auto* physics = t.engine().findSystem<Physics2DSystem>();
    auto doc = parseDataText(R"({ "gravity": [0, -5], "ignoreCollisions": [["Water", "UI"]] })",
                             "build.json");
    physics->applySettings(doc->root);
    EXPECT_EQ(physics->gravity(), Vec2(0, -5));
    EXPECT_FALSE(physics->layersCollide(5, 4));
    // Ignored layers pass through each other.
    physics->setLayersCollide(8, 9, false);
    ground({{-10, 0}, {10, 0}, {10, -2}, {-10, -2}});
    GameObject* b = ball("ball", {0, 1});
    t.seconds(1);
    // With gravity 5, one second of free fall covers about 2.5 units, from 1 to about -1.5. A ball
    // stopped by the ground would be at 0.25.
    EXPECT_LT(at(b).y, -0.5f);
    // An ignored pair must send no callbacks either, not merely go without a push.
    EXPECT_TRUE(gLog.empty());
}

TEST(Physics2DDataTest, BodiesCollidersAndMaterialsComeFromSceneData) {
    std::string dir = test::makeTempDir("physics2d");
    std::filesystem::create_directories(dir + "/materials");
    std::ofstream(dir + "/materials/ball.json") << R"({ "friction": 0.03, "bounciness": 0.2 })";
    registerPhysics2DTypes();
    {
        // The inner scope ends the engine's life before the asset directory is deleted.
        test::TestEngine t{
            {.assetDir = dir, .install = [](Engine& e) { installPhysics2DSystem(e); }}};
        auto prefab = Prefab::fromText(t.engine().assets(), R"({
            "name": "Ball", "children": [
              { "name": "a", "components": [
                { "type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0.5 },
                { "type": "CircleCollider2D", "radius": 0.3, "sharedMaterial": "materials/ball.json" } ] },
              { "name": "b", "components": [
                { "type": "CircleCollider2D", "sharedMaterial": "materials/ball.json" },
                { "type": "PolygonCollider2D", "isTrigger": true, "points": [[0, 0], [1, 0], [0, 1]],
                  "sharedMaterial": { "friction": 1, "bounciness": 0.5 } } ] } ] })",
                                       "ball-test");
        GameObject* root = t.scene().instantiate(*prefab);
        GameObject* a =
            root->transform().find("a") ? &root->transform().find("a")->gameObject() : nullptr;
        GameObject* b = &root->transform().find("b")->gameObject();
        ASSERT_NE(a, nullptr);
        auto* rb = a->getComponent<Rigidbody2D>();
        EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
        EXPECT_EQ(rb->gravityScale(), 0.5f);
        auto& m = a->getComponent<CircleCollider2D>()->sharedMaterial();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->friction(), 0.03f);
        EXPECT_EQ(m->bounciness(), 0.2f);
        // Compares pointers, not values: two references to the same path must yield the same
        // material object, so that a change reaches every user.
        EXPECT_EQ(b->getComponent<CircleCollider2D>()->sharedMaterial(), m);  // one shared asset
        auto* poly = b->getComponent<PolygonCollider2D>();
        EXPECT_EQ(poly->pointCount(), 3u);
        EXPECT_EQ(poly->sharedMaterial()->bounciness(), 0.5f);
        // The triangle's slanted side is x + y = 1, so 0.2 + 0.2 lies inside and 0.8 + 0.8
        // outside, although both points are within the bounding square.
        EXPECT_TRUE(poly->overlapPoint({0.2f, 0.2f}));
        EXPECT_FALSE(poly->overlapPoint({0.8f, 0.8f}));
        try {
            Prefab::fromText(t.engine().assets(),
                             R"({ "name": "x", "components": [ { "type": "CircleCollider2D",
                                  "sharedMaterial": { "friction": "slippery" } } ] })",
                             "bad-material");
            FAIL() << "no error";
        } catch (const DataError& e) {
            // The error has to lead to the exact field, through the component's index and the
            // inline material.
            EXPECT_EQ(e.path(), "/components/0/sharedMaterial/friction");
        }
    }
    std::filesystem::remove_all(dir);
}

// The edge from (-7, 1) to (-5, -1) cuts the first edge, along y = 0, at (-6, 0). Such an outline
// must give no shape at all, rather than a piece of one.
TEST_F(Physics2DTest, AnOutlineThatCrossesItselfIsAnErrorAndNoPartialGround) {
    LogCapture log;
    // A terrain top that runs back over itself (its columns closer than its cup is wide).
    GameObject* g = ground({{-10, 0}, {-4, 0}, {-7, 1}, {-5, -1}, {10, 0}, {10, -5}, {-10, -5}});
    GameObject* b = ball("ball", {5, 2});
    t.seconds(1.5f);
    // Exactly one message after many steps: the error is reported once, not on every frame.
    EXPECT_EQ(log.count("error: the polygon collider of \"ground\" (7 points) has an outline "
                        "that crosses itself"),
              1);
    EXPECT_LT(at(b).y, -5);  // nothing to land on, not a part of the ground
    EXPECT_EQ(Physics2D::overlapPoint({0, -2}), nullptr);
    // Points of a proper outline give it its shape again, without another error.
    g->getComponent<PolygonCollider2D>()->setPoints({{-10, 0}, {10, 0}, {10, -5}, {-10, -5}});
    // The ball has been falling all this time, so both its position and its speed are reset before
    // the second landing.
    b->getComponent<Rigidbody2D>()->setPosition({5, 2});
    b->getComponent<Rigidbody2D>()->setVelocity({0, 0});
    t.seconds(2);
    EXPECT_NEAR(at(b).y, 0.25f, 0.02f);
    EXPECT_EQ(log.count("error: "), 1);
    // An empty outline is no error: it is simply no shape.
    g->getComponent<PolygonCollider2D>()->setPoints({{0, 0}, {1, 1}});
    t.frames(2);
    // Two points enclose no area, and the count remains at the one error from the crossed outline.
    EXPECT_EQ(log.count("error: "), 1);
}
