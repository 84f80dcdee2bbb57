/*
 * Runs the physics system in a small test engine and checks which contact hooks reach which
 * objects, how often and in what order. A typical test builds boxes with the fixture's helpers,
 * lets some frames pass and then reads gLog, where ContactLog writes one entry per hook. Objects
 * are moved either by setting a body's velocity or by shifting a transform, since contacts have to
 * work for both. Reactions attached to a ContactLog destroy, disable or create things from inside
 * a hook, where the order of delivery matters. The last tests turn to layers, settings, scene data
 * and forces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Text.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collision.h"
#include "physics/MeshCollider.h"
#include "physics/PhysicsModule.h"
#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Mesh.h"
#include "scene/Prefab.h"
#include "support/TestEngine.h"

using namespace nitro;

namespace {

// Shared by all ContactLog objects, so it also shows the order of hooks between different objects.
// It outlives a single test, so SetUp empties it, and tests that loop over cases clear it for each
// one.
std::vector<std::string> gLog;

// Writes every contact hook as "object.hook:other" and may react to it.
struct ContactLog : Behaviour {
    // Runs after the entry has been written, so a reaction that destroys or disables something
    // still leaves its own hook in the log. When empty, the hook is only logged.
    std::function<void(ContactLog&, const std::string& hook, Collider& other)> react;
    // Taken from the latest collisionEnter. firstNormal is written only if that collision had a
    // contact, so check the count before relying on it.
    int collisionContacts = 0;
    Vec3 firstNormal;

    void note(const char* hook, Collider& other) {
        gLog.push_back(name() + "." + hook + ":" + other.name());
        if (react) react(*this, hook, other);
    }
    void onTriggerEnter(Collider& o) override { note("triggerEnter", o); }
    void onTriggerExit(Collider& o) override { note("triggerExit", o); }
    // The contact data is read before note, because note may run a reaction that destroys one of
    // the two parties.
    void onCollisionEnter(Collision& c) override {
        collisionContacts = static_cast<int>(c.contactCount());
        if (c.contactCount() > 0) firstNormal = c.getContact(0).normal;
        note("collisionEnter", c.collider());
    }
    void onCollisionExit(Collision& c) override { note("collisionExit", c.collider()); }
};

// Sets its body's velocity every frame, as the bike does.
struct Driver : Behaviour {
    Vec3 velocity{0, 0, 10};
    // Setting the velocity anew each frame keeps a blocked body pressing on; set once, it would be
    // lost at the first hit. The object needs a Rigidbody before its first update, as the result
    // is used unchecked.
    void update() override { getComponent<Rigidbody>()->setVelocity(velocity); }
};

// Moves its transform every frame, as traffic does.
struct Mover : Behaviour {
    Vec3 velocity{0, 0, 10};
    // At 10 units/s and 0.02 s a frame this is 0.2 units a frame, and world space keeps the path
    // independent of the object's own turn.
    void update() override { transform().translate(velocity * Time::deltaTime(), Space::World); }
};

// Counts entries equal to the whole string, adding the 0 or 1 of each comparison, so objects that
// share a name are counted together.
int count(const std::string& entry) {
    int n = 0;
    for (auto& e : gLog) n += e == entry;
    return n;
}

// GoogleTest builds a new fixture for each test, so each has its own engine and scene. The engine
// member already exists when SetUp runs.
class ContactTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gLog.clear();
        registerPhysicsTypes();
    }

    // One fixed step per frame.
    test::TestEngine t{{.assetDir = "", .frameTime = 0.02f, .install = [](Engine& e) {
                            installPhysicsSystem(e);
                        }}};

    // The position is the centre: size 1 at z = 4 has its near face at 3.5. Without a Rigidbody
    // the box is a static collider, so two of these report nothing to each other until one gets a
    // body.
    GameObject* box(const char* name, Vec3 at, Vec3 size = {1, 1, 1}, bool trigger = false) {
        GameObject* g = t.scene().createObject(name);
        g->transform().setPosition(at);
        auto* c = g->addComponent<BoxCollider>();
        c->setSize(size);
        c->setIsTrigger(trigger);
        g->addComponent<ContactLog>();
        return g;
    }
    // Gravity is off unless asked for, so that driven objects keep their height and meet what lies
    // ahead of them.
    Rigidbody* body(GameObject* g, bool gravity = false) {
        auto* rb = g->addComponent<Rigidbody>();
        rb->setUseGravity(gravity);
        return rb;
    }
    // Gravity is switched on here but all axes are frozen, so the object stays in place unless
    // something moves its transform.
    Rigidbody* frozen(GameObject* g) {
        Rigidbody* rb = body(g, true);
        rb->setConstraints(RigidbodyConstraints::FreezeAll);
        return rb;
    }
};

}  // namespace

TEST_F(ContactTest, AVelocityDrivenBodyHitsAFrozenBoxAndBothGetOneEnter) {
    GameObject* bike = box("bike", {0, 0, 0});
    body(bike);
    bike->addComponent<Driver>();
    GameObject* car = box("car", {0, 0, 4});
    frozen(car);
    t.frames(50);  // 1 s at 10 units/s: long pressed against the car
    // The contact lasts for most of the run, and enter is expected once for the whole contact, not
    // once per step.
    EXPECT_EQ(count("bike.collisionEnter:car"), 1);
    EXPECT_EQ(count("car.collisionEnter:bike"), 1);
    EXPECT_GT(bike->getComponent<ContactLog>()->collisionContacts, 0);
    // Normals point from the other collider towards the receiver.
    EXPECT_NEAR(bike->getComponent<ContactLog>()->firstNormal.z, -1, 1e-3f);
    EXPECT_NEAR(car->getComponent<ContactLog>()->firstNormal.z, 1, 1e-3f);
    // Both boxes are 1 deep, so the bike's centre comes to rest near 4 - 0.5 - 0.5 = 3; the extra
    // 0.05 leaves room for slight penetration.
    EXPECT_LT(bike->transform().position().z, 3.05f);       // stopped at the car's face
    EXPECT_EQ(car->transform().position(), Vec3(0, 0, 4));  // frozen: not pushed, no gravity
}

TEST_F(ContactTest, ATriggerReportsOneEnterAndOneExitForEveryKindOfPasser) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> make;
    };
    const Case cases[] = {
        {"dynamic by velocity",
         [&](GameObject* g) {
             body(g);
             g->addComponent<Driver>();
         }},
        {"kinematic by transform",
         [&](GameObject* g) {
             body(g)->setIsKinematic(true);
             g->addComponent<Mover>();
         }},
        {"frozen by transform",
         [&](GameObject* g) {
             // The constraints hold against forces, not against a transform that is moved
             // directly, so this body still travels.
             frozen(g);
             g->addComponent<Mover>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gLog.clear();
        GameObject* zone = box("zone", {0, 0, 3}, {2, 2, 2}, true);
        GameObject* passer = box("passer", {0, 0, 0});
        c.make(passer);
        t.frames(60);  // passes z = 3 on its way to z = 12
        EXPECT_GT(passer->transform().position().z, 10.0f);
        // Comparing the whole log also rules out repeated enters and stray collision hooks. In
        // this setup the zone is told first and the passer second, on entering as well as on
        // leaving.
        EXPECT_EQ(gLog,
                  (std::vector<std::string>{"zone.triggerEnter:passer", "passer.triggerEnter:zone",
                                            "zone.triggerExit:passer", "passer.triggerExit:zone"}));
        // Both objects go at once, since the next case puts new ones with the same names in the
        // same places.
        destroyImmediate(*zone);
        destroyImmediate(*passer);
    }
}

// A trigger 2 units wide moving with a kinematic body, and a static passer of each shape whose
// nearest side lies `gap` units to the right of the trigger's (negative: they overlap).
TEST_F(ContactTest, ATriggerMeetsEveryShapeItOverlapsAndNothingFurtherThanTheContactOffset) {
    // A unit cube made of 8 corners and 12 triangles, two for each side, so its half width is 0.5
    // like that of the sphere.
    auto cube = std::make_shared<Mesh>();
    cube->setVertices({{-0.5f, -0.5f, -0.5f},
                       {0.5f, -0.5f, -0.5f},
                       {0.5f, 0.5f, -0.5f},
                       {-0.5f, 0.5f, -0.5f},
                       {-0.5f, -0.5f, 0.5f},
                       {0.5f, -0.5f, 0.5f},
                       {0.5f, 0.5f, 0.5f},
                       {-0.5f, 0.5f, 0.5f}});
    cube->setTriangles({0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                        3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5});
    // The bike turned 14 degrees reaches 0.5 cos 14 + 0.5 sin 14 to the side.
    const float turned = 0.5f * (std::cos(14 * kDeg2Rad) + std::sin(14 * kDeg2Rad));
    struct Shape {
        const char* name;
        float halfWidth;  // from its centre to its side facing the trigger
        std::function<void(GameObject*)> make;
        // Meets at 0.005 apart. Two boxes have to overlap first; a body's parts and a mesh's
        // triangles are only looked at where their bounding boxes overlap the trigger's.
        bool withinOffset;
    };
    const Shape shapes[] = {
        {"box", turned,
         [](GameObject* g) {
             g->transform().setEulerAngles({0, -14, 0});
             g->addComponent<BoxCollider>();
         },
         false},
        {"sphere", 0.5f, [](GameObject* g) { g->addComponent<SphereCollider>(); }, true},
        {"capsule", 0.5f, [](GameObject* g) { g->addComponent<CapsuleCollider>(); }, true},
        {"mesh", 0.5f, [&](GameObject* g) { g->addComponent<MeshCollider>()->setMesh(cube); },
         false},
        {"part", 0.5f,  // the near one of two boxes of a frozen body
         [&](GameObject* g) {
             frozen(g);
             g->addComponent<BoxCollider>();
             // Lies well clear of the trigger, so only the near box may be reported. A contact
             // with this one would be logged under the name farPart and fail the comparison.
             GameObject* far = t.scene().createObject("farPart", &g->transform());
             far->transform().setLocalPosition({3, 0, 0});
             far->addComponent<BoxCollider>();
         },
         false},
    };
    for (const Shape& shape : shapes)
        for (float gap : {-0.05f, 0.005f, 0.05f}) {
            SCOPED_TRACE(str(shape.name, " ", gap));
            gLog.clear();
            GameObject* zone = box("zone", {0, 0, 0}, {2, 2, 2}, true);
            body(zone)->setIsKinematic(true);
            GameObject* passer = t.scene().createObject(shape.name);
            // The trigger's side is at x = 1, so this puts the passer's near side at 1 + gap. The
            // sphere at gap 0.005 gets its centre at 1.505.
            passer->transform().setPosition({1 + shape.halfWidth + gap, 0, 0});
            shape.make(passer);
            t.frames(2);
            // An overlap meets for every shape. A gap of 0.005 meets for the sphere and the
            // capsule only, and 0.05 for none.
            const bool meets =
                gap < 0 || (gap < PhysicsSystem::kContactOffset && shape.withinOffset);
            // The passer has no ContactLog, so a meeting leaves the zone's entry alone.
            EXPECT_EQ(gLog, meets ? std::vector<std::string>{str("zone.triggerEnter:", shape.name)}
                                  : std::vector<std::string>{});
            destroyImmediate(*zone);
            destroyImmediate(*passer);
        }
}

TEST_F(ContactTest, ATurnedBoxGoesOnMeetingATriggerUntilItIsMoreThanTheContactOffsetAway) {
    GameObject* zone = box("zone", {0, 0, 0}, {1.2f, 2, 17.8f}, true);
    body(zone)->setIsKinematic(true);
    GameObject* bike = box("bike", {0, 0, 0}, {0.85f, 2, 2.3f});
    bike->transform().setEulerAngles({0, -14, 0});
    // Half the width and half the length of the turned box projected on the x axis: about 0.412 +
    // 0.278 = 0.691.
    const float reach = 0.425f * std::cos(14 * kDeg2Rad) + 1.15f * std::sin(14 * kDeg2Rad);
    // Out sideways, a little each step: deep inside, a corner inside, just touching, gone.
    for (float gap : {-0.5f, -0.1f, -0.01f, 0.005f, 0.02f}) {
        // The zone ends at x = 0.6, so gap -0.5 puts the bike's centre at about 0.791 and each
        // later gap moves it further out.
        bike->transform().setPosition({0.6f + reach + gap, 0, 0});
        t.frames(1);
        // The comparison counts as 0 or 1: no exit up to the contact offset, exactly one beyond
        // it. At 0.005 two boxes would not begin to meet, but a contact that has already begun
        // goes on.
        EXPECT_EQ(count("zone.triggerExit:bike"), gap > PhysicsSystem::kContactOffset) << gap;
    }
    // A single enter over all five positions shows that the contact did not break off and start
    // again on the way out.
    EXPECT_EQ(count("zone.triggerEnter:bike"), 1);
}

TEST_F(ContactTest, ATriggerResizedBiggerCatchesWhatItDidNotAndShrinkingLetsGo) {
    GameObject* coin = box("coin", {0, 0, 0}, {1, 1, 1}, true);
    GameObject* bike = box("bike", {3, 0, 0});
    body(bike)->setIsKinematic(true);
    t.frames(3);
    EXPECT_TRUE(gLog.empty());
    // Half of 9 is 4.5, which reaches past the bike's near face at x = 2.5. Neither object moves,
    // so the new size alone has to bring about the contact.
    coin->getComponent<BoxCollider>()->setSize({9, 9, 9});
    t.frames(1);
    EXPECT_EQ(count("coin.triggerEnter:bike"), 1);
    EXPECT_EQ(count("bike.triggerEnter:coin"), 1);
    coin->getComponent<BoxCollider>()->setSize({1, 1, 1});
    t.frames(1);
    EXPECT_EQ(count("coin.triggerExit:bike"), 1);
    // The collider's size is in local units: a scaled coin reaches further.
    coin->transform().setLocalScale({7, 7, 7});
    t.frames(1);
    // The log was not cleared: the first enter came from the bigger size, the second from the
    // scale, where half the coin is 7 * 0.5 = 3.5.
    EXPECT_EQ(count("coin.triggerEnter:bike"), 2);
}

TEST_F(ContactTest, AColliderTurnedTriggerPassesAFrozenBoxAndTurnedSolidIsStoppedAgain) {
    GameObject* bike = box("bike", {0, 0, 0});
    body(bike);
    bike->addComponent<Driver>();
    frozen(box("car1", {0, 0, 4}));
    frozen(box("car2", {0, 0, 12}));
    auto* collider = bike->getComponent<BoxCollider>();
    collider->setIsTrigger(true);  // the ghost power
    t.frames(45);                  // through car1 (z 4) to z = 9
    EXPECT_GT(bike->transform().position().z, 8.0f);
    EXPECT_EQ(count("bike.triggerEnter:car1"), 1);
    EXPECT_EQ(count("bike.triggerExit:car1"), 1);
    EXPECT_EQ(count("bike.collisionEnter:car1"), 0);
    // The bike is near z = 9 here, beyond car1, which it leaves at z = 5, and short of car2, which
    // it touches at z = 11. Turning solid therefore happens away from both cars.
    collider->setIsTrigger(false);
    t.frames(50);
    EXPECT_EQ(count("bike.collisionEnter:car2"), 1);
    EXPECT_EQ(count("car2.collisionEnter:bike"), 1);
    EXPECT_LT(bike->transform().position().z, 11.05f);
}

TEST_F(ContactTest, VehiclesSpawnedIntoEachOtherBothReceiveTheCollisionAndBothGo) {
    GameObject* a = box("carA", {0, 0, 0});
    // Only 0.5 away from a box 1 deep, so the two overlap from the very first step.
    GameObject* b = box("carB", {0, 0, 0.5f});
    for (GameObject* g : {a, b}) {
        g->setTag("trafficCar");
        frozen(g);
        g->getComponent<ContactLog>()->react = [](ContactLog& self, const std::string& hook,
                                                  Collider& other) {
            // destroy is deferred, so the car that reacts first still exists when the other
            // receives its hook. With destroyImmediate the second enter would be lost.
            if (hook == "collisionEnter" && contains(other.tag(), "traffic"))
                destroy(self.gameObject());
        };
    }
    // The references turn false once their objects are gone, which the raw pointers a and b cannot
    // show.
    Ref<GameObject> ra = a, rb = b;
    t.frames(1);
    EXPECT_EQ(count("carA.collisionEnter:carB"), 1);
    EXPECT_EQ(count("carB.collisionEnter:carA"), 1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    t.frames(2);  // nothing left to report, nothing dangling
    // The two enters are still the whole log, so destroying the pair produced no exit.
    EXPECT_EQ(gLog.size(), 2u);
}

TEST_F(ContactTest, AHandlerMayDestroyTheOtherPartyAtOnceOrCreateObjects) {
    GameObject* bike = box("bike", {0, 0, 0});
    body(bike);
    bike->addComponent<Driver>();
    GameObject* wall = box("wall", {0, 0, 2});
    frozen(wall);
    GameObject* pickup = box("pickup", {0, 0, 1}, {1, 1, 1}, true);
    int spawned = 0;
    // Destroys the other object in the middle of delivery. The step has to carry on without it and
    // must skip the hook that object would have received for the same contact.
    bike->getComponent<ContactLog>()->react = [&](ContactLog&, const std::string& hook,
                                                  Collider& other) {
        if (hook == "triggerEnter") {
            // A fresh trigger just ahead: it reports its own enter in a later step.
            if (spawned == 0) box("spark", {0, 0, 1.2f}, {0.2f, 0.2f, 0.2f}, true);
            // Raised after the check above, so only the pickup creates a spark; the spark's own
            // enter brings the count to 2 without making another.
            ++spawned;
            destroyImmediate(other.gameObject());
        }
        if (hook == "collisionEnter") destroyImmediate(other.gameObject());
    };
    Ref<GameObject> rp = pickup, rw = wall;
    t.frames(40);
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rw);
    EXPECT_EQ(spawned, 2);                            // the pickup, then the spark
    EXPECT_EQ(count("pickup.triggerEnter:bike"), 0);  // gone before its own turn
    EXPECT_EQ(count("wall.collisionEnter:bike"), 0);
    EXPECT_GT(bike->transform().position().z, 4.0f);  // the wall went, so the bike rode on
}

TEST_F(ContactTest, ADestroyedColliderComponentStopsItsContactsAtOnce) {
    // The bike carries two trigger volumes that touch the coin in the same step; the first
    // touch removes the coin's collider, so the second must not count it again.
    GameObject* bike = t.scene().createObject("bike");
    body(bike)->setIsKinematic(true);
    // With boxes of the default size only 0.2 to either side of the centre, both parts overlap the
    // coin from the start. They have no body of their own and belong to the one on the bike.
    for (float x : {-0.2f, 0.2f}) {
        GameObject* part = t.scene().createObject("bikePart", &bike->transform());
        part->transform().setLocalPosition({x, 0, 0});
        part->addComponent<BoxCollider>()->setIsTrigger(true);
    }
    int collected = 0;
    bike->addComponent<ContactLog>()->react = [&](ContactLog&, const std::string& hook,
                                                  Collider& other) {
        if (hook != "triggerEnter" || other.tag() != "coin") return;
        // The coin object and its tag outlive the collider, so the condition above would let a
        // second touch through. A count of 1 means that the pending destroy already silenced the
        // collider.
        ++collected;
        destroy(other);  // the collider component only, deferred like any destroy
    };
    GameObject* coin = box("coin", {0, 0, 0}, {1, 1, 1}, true);
    coin->setTag("coin");
    t.frames(3);
    EXPECT_EQ(collected, 1);
    // Only the component was destroyed; the coin object is still alive and can be asked for it.
    EXPECT_EQ(coin->getComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(count("coin.triggerExit:bikePart"), 0);  // no exit for a removed collider
}

TEST_F(ContactTest, AColliderDisabledInItsHandlerHearsNothingMore) {
    // The crash: the bike, touching two cars in the same step, disables its collider in the
    // first collision hook; neither the second car's contact nor any exit reaches it, and the
    // contacts end for the cars' side too.
    GameObject* bike = box("bike", {0, 0, 0}, {2, 1, 1});
    body(bike);
    bike->addComponent<Driver>();
    GameObject* left = box("left", {-0.6f, 0, 1.5f});
    GameObject* right = box("right", {0.6f, 0, 1.5f});
    frozen(left);
    frozen(right);
    int hits = 0;
    bike->getComponent<ContactLog>()->react = [&](ContactLog& self, const std::string& hook,
                                                  Collider&) {
        if (hook != "collisionEnter") return;
        ++hits;
        // Takes effect in the middle of delivery: the bike's enter for the other car and both
        // cars' own enters are dropped.
        self.getComponent<BoxCollider>()->setEnabled(false);
        // Without a collider nothing would hold the bike back. Stopping the driver keeps it beside
        // the cars, so that they touch again when the collider is switched back on.
        self.getComponent<Driver>()->velocity = {};
    };
    t.frames(20);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(count("bike.collisionExit:left") + count("bike.collisionExit:right"), 0);
    EXPECT_EQ(count("left.collisionEnter:bike") + count("right.collisionEnter:bike"), 0);
    // Has to go before the collider returns, or the first new contact would disable it again.
    bike->getComponent<ContactLog>()->react = nullptr;
    bike->getComponent<BoxCollider>()->setEnabled(true);  // solid again: both contacts begin anew
    t.frames(1);
    EXPECT_EQ(count("left.collisionEnter:bike"), 1);
    EXPECT_EQ(count("right.collisionEnter:bike"), 1);
    // One enter from before the collider was disabled and one for each car now: 1 + 2 = 3.
    EXPECT_EQ(count("bike.collisionEnter:left") + count("bike.collisionEnter:right"), 3);
}

TEST_F(ContactTest, HooksReachTheBodysObjectForAColliderOnAChild) {
    GameObject* bike = t.scene().createObject("bike");
    body(bike);
    bike->addComponent<Driver>();
    bike->addComponent<ContactLog>();
    // The child has the collider and a log of its own but no body; the body sits on its parent.
    GameObject* model = t.scene().createObject("model", &bike->transform());
    model->addComponent<BoxCollider>();
    model->addComponent<ContactLog>();
    GameObject* gate = box("gate", {0, 0, 3}, {2, 2, 1}, true);
    t.frames(20);
    // One touch is heard by the collider's own object and by the object that carries the body,
    // while the gate is told only the collider's name, model.
    EXPECT_EQ(count("model.triggerEnter:gate"), 1);
    EXPECT_EQ(count("bike.triggerEnter:gate"), 1);
    EXPECT_EQ(count("gate.triggerEnter:model"), 1);
    EXPECT_EQ(model->getComponent<BoxCollider>()->attachedRigidbody(),
              bike->getComponent<Rigidbody>());
    (void)gate;
}

TEST_F(ContactTest, ABodyAddedAtRunTimeTakesOverTheCollidersBelowIt) {
    GameObject* car = box("car", {0, 0, 0});
    GameObject* zone = box("zone", {0, 0, 3}, {1, 1, 1}, true);
    car->addComponent<Mover>();
    // Lets the collider go live without a body first, so that adding one has to take over an
    // existing collider. The car is then at z = 0.4, short of the zone, which it meets at z = 2.
    t.frames(2);
    Rigidbody* rb = car->addComponent<Rigidbody>();  // as traffic does in its start
    rb->setConstraints(RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(car->getComponent<BoxCollider>()->attachedRigidbody(), rb);
    // Carries the car on to about z = 6.4, right through the zone.
    t.frames(30);
    EXPECT_EQ(count("zone.triggerEnter:car"), 1);  // static against static would say nothing
    (void)zone;
}

TEST_F(ContactTest, LayersTheMatrixSeparatesNeverTouch) {
    PhysicsSystem* physics = t.engine().findSystem<PhysicsSystem>();
    physics->setLayersCollide(8, 9, false);
    // Asked in the opposite order to show that the setting holds for the pair both ways round.
    EXPECT_FALSE(physics->layersCollide(9, 8));
    GameObject* bike = box("bike", {0, 0, 0});
    bike->setLayer(8);
    body(bike);
    bike->addComponent<Driver>();
    GameObject* car = box("car", {0, 0, 3});
    car->setLayer(9);
    frozen(car);
    GameObject* coin = box("coin", {0, 0, 6}, {1, 1, 1}, true);
    coin->setLayer(9);
    GameObject* wall = box("wall", {0, 0, 9});
    // Layers 0 and 8 still meet, so this wall stops the bike near z = 8, after it has gone through
    // the car at 3 and the coin at 6.
    wall->setLayer(0);
    frozen(wall);
    t.frames(50);
    EXPECT_EQ(count("bike.collisionEnter:car"), 0);
    EXPECT_EQ(count("bike.triggerEnter:coin"), 0);
    EXPECT_EQ(count("bike.collisionEnter:wall"), 1);
    // Moving the bike to another layer at run time brings the car back.
    bike->getComponent<Driver>()->velocity = {0, 0, -10};
    bike->setLayer(0);
    // Driving back from z = 8, the bike reaches the car's far side at z = 4 after about 20 of the
    // 50 frames.
    t.frames(50);
    EXPECT_EQ(count("bike.collisionEnter:car"), 1);
}

TEST_F(ContactTest, SettingsFromDataSetGravityAndIgnoredLayerPairs) {
    PhysicsSystem* physics = t.engine().findSystem<PhysicsSystem>();
    auto doc = parseDataText(R"({ "gravity": [0, -20, 0], "ignoreCollisions": [["Water", "UI"]] })",
                             "build.json");
    physics->applySettings(doc->root);
    EXPECT_EQ(physics->gravity(), Vec3(0, -20, 0));
    // The names in the data stand for layers 4 and 5. Only that pair is cut; the next check shows
    // that layer 4 still meets itself.
    EXPECT_FALSE(physics->layersCollide(4, 5));
    EXPECT_TRUE(physics->layersCollide(4, 4));
    auto bad = parseDataText(R"({ "ignoreCollisions": [["Water", "Nowhere"]] })", "build.json");
    try {
        physics->applySettings(bad->root);
        FAIL() << "no error";
    } catch (const DataError& e) {
        // The path leads to the exact value at fault: the first pair in the list and its second
        // name.
        EXPECT_EQ(e.path(), "/ignoreCollisions/0/1");
    }
}

TEST_F(ContactTest, BodiesAndCollidersComeFromSceneData) {
    auto prefab = Prefab::fromText(t.engine().assets(), R"({
        "name": "Car", "position": [0, 5, 0],
        "components": [
            { "type": "Rigidbody", "mass": 3, "useGravity": true,
              "constraints": ["FreezeRotation", "FreezePositionX"] },
            { "type": "BoxCollider", "size": [2, 1, 4], "center": [0, 0.5, 0] },
            { "type": "SphereCollider", "radius": 0.25, "isTrigger": true }
        ] })",
                                   "car-test");
    GameObject* car = t.scene().instantiate(*prefab);
    auto* rb = car->getComponent<Rigidbody>();
    // An assertion that ends the test here, because the lines below use the pointer.
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->mass(), 3.0f);
    EXPECT_EQ(rb->constraints(),
              RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX);
    auto* boxCollider = car->getComponent<BoxCollider>();
    EXPECT_EQ(boxCollider->size(), Vec3(2, 1, 4));
    EXPECT_TRUE(car->getComponent<SphereCollider>()->isTrigger());
    Bounds b = boxCollider->bounds();
    // The object's height of 5 plus the local centre of 0.5 gives 5.5. The bounds hold half sizes,
    // so a depth of 4 becomes 2.
    EXPECT_NEAR(b.center.y, 5.5f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 2.0f, 1e-3f);
    t.frames(25);  // half a second of falling
    // 25 frames of 0.02 s make 0.5 s, so the speed should be about -4.9; the tolerance leaves room
    // for small losses along the way.
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 0.05f);
    EXPECT_EQ(rb->velocity().x, 0.0f);
}

TEST_F(ContactTest, ForcesImpulsesAndFrozenAxes) {
    GameObject* g = box("ball", {0, 0, 0});
    Rigidbody* rb = body(g);
    rb->setMass(2);
    // Without drag the expected speeds follow from force and mass alone.
    rb->setDrag(0);
    rb->addForce({4, 0, 0});  // 2 units/s^2 for one step
    t.frames(1);
    EXPECT_NEAR(rb->velocity().x, 2 * 0.02f, 1e-5f);
    rb->addForce({0, 0, 6}, ForceMode::Impulse);  // 3 units/s at once
    // Read without a frame in between: an impulse of 6 on mass 2 shows at once, while the force
    // above needed a step to act.
    EXPECT_NEAR(rb->velocity().z, 3.0f, 1e-5f);
    rb->setConstraints(RigidbodyConstraints::FreezePositionZ);
    // Freezing an axis also removes the speed the body already had along it, and the check below
    // shows that a later setVelocity cannot bring it back.
    EXPECT_EQ(rb->velocity().z, 0.0f);
    rb->setVelocity({1, 1, 1});
    EXPECT_EQ(rb->velocity(), Vec3(1, 1, 0));
    // A body not yet live keeps what it is given until it is.
    GameObject* later = t.scene().createObject("later");
    later->setActive(false);
    auto* rb2 = later->addComponent<Rigidbody>();
    rb2->setUseGravity(false);
    // Given while the object is inactive. The value has to be readable straight away and must
    // carry over when the body goes live.
    rb2->addForce({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(rb2->velocity(), Vec3(0, 5, 0));
    later->setActive(true);
    t.frames(1);
    EXPECT_NEAR(rb2->velocity().y, 5.0f, 1e-5f);
    // One step at 5 units/s for 0.02 s moves the body 0.1, so the stored velocity really drives
    // it.
    EXPECT_NEAR(later->transform().position().y, 0.1f, 1e-4f);
}
