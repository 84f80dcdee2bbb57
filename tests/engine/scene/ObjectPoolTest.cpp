// Destroyed copies of a template are kept, part by part, and rebuilt for the next copy: the
// reused objects must look exactly like new ones to game code.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "scene/Describe.h"
#include "scene/Engine.h"
#include "scene/Prefab.h"
#include "support/TestEngine.h"

using namespace nitro;

namespace {

// A component with data that a rebuild must restore (speed, parts) and run state that it must
// reset (updates, fired). Every reused copy is judged by how these read afterwards, so a new field
// needs a matching check in expectFresh.
struct PoolSpinner : Behaviour {
    float speed = 1;
    std::vector<Ref<Transform>> parts;
    int updates = 0;  // state of a run, never in the data
    int fired = 0;
    // Static, so the counts run across all instances and are untouched when an instance's memory
    // is rebuilt. They also outlive a test, which is why SetUp zeroes them.
    static int awakes, destroys, readied;
    static void describe(Describe<PoolSpinner>& d) {
        // Describing the fields lets templates set them by key. Fire is described so that invoke
        // can reach it by name, while updates and fired stay out and no template can set them.
        d.field("speed", &PoolSpinner::speed)
            .field("parts", &PoolSpinner::parts)
            .method("Fire", &PoolSpinner::Fire);
    }
    void awake() override { ++awakes; }
    void update() override { ++updates; }
    void onDestroy() override { ++destroys; }
    void keepReady() override { ++readied; }
    void Fire() { ++fired; }
    // The list keeps its storage when the memory is reused, and must still read as new.
    using KeptStorage = std::vector<Ref<Transform>>;
    // Clears before moving, so the references are dropped but the vector's allocated buffer is
    // handed over. The first test compares parts.data() across a reuse and fails if the buffer is
    // not carried along.
    KeptStorage keepStorage() {
        parts.clear();
        return std::move(parts);
    }
    // Takes the emptied buffer back in the rebuilt component. Two parts were held before and two
    // are read from the template, so they fit without a new allocation and the address stays the
    // same.
    void reuseStorage(KeptStorage&& kept) { parts = std::move(kept); }
};
int PoolSpinner::awakes = 0;
int PoolSpinner::destroys = 0;
int PoolSpinner::readied = 0;

class ObjectPoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TypeRegistry::instance().add<PoolSpinner>("PoolSpinner");
        PoolSpinner::awakes = PoolSpinner::destroys = PoolSpinner::readied = 0;
        dir_ = test::makeTempDir("objectpool");
        write("build.json", R"({"scenes": ["Main"]})");
        write("scenes/Main.json", R"({"objects": []})");
        // Three objects (Fan, Blade, Tip) and two PoolSpinners, which is where the 3 and 2 in the
        // pool counts below come from. Blade's spinner is disabled and Tip is inactive, so a
        // rebuild must restore states that differ from a plain new object's.
        write("templates/fan.json", R"({
            "name": "Fan", "tag": "fan", "layer": 2,
            "components": [{"type": "PoolSpinner", "speed": 12, "parts": ["Blade", "Blade/Tip"]}],
            "children": [{"name": "Blade", "position": [0, 1, 0],
                          "components": [{"type": "PoolSpinner", "enabled": false}],
                          "children": [{"name": "Tip", "active": false}]}]})");
        // One object with one spinner, and no tag, layer or parts. Anything left over from a fan
        // in the memory it takes would show up here.
        write("templates/pump.json", R"({
            "name": "Pump", "components": [{"type": "PoolSpinner", "speed": 3}]})");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void write(const std::string& rel, const std::string& text) {
        test::writeFile(dir_, rel, text);
    }
    std::string dir_;
};

// What a fresh copy of fan.json looks like.
void expectFresh(GameObject& fan) {
    // Callers must place the copy at (5, 0, 0) and call this before the next frame, since the
    // checks expect that position, no updates and a spinner that has not started.
    EXPECT_EQ(fan.name(), "Fan");
    EXPECT_EQ(fan.tag(), "fan");
    EXPECT_EQ(fan.layer(), 2);
    EXPECT_TRUE(fan.activeInHierarchy());
    EXPECT_EQ(fan.transform().position(), (Vec3{5, 0, 0}));
    EXPECT_EQ(fan.transform().localScale(), (Vec3{1, 1, 1}));
    // The list holds one entry more than the template names. A failed ASSERT leaves this helper
    // alone and the calling test carries on, so later failures there may be mere consequences.
    ASSERT_EQ(fan.components().size(), 2u);
    auto* spinner = fan.getComponent<PoolSpinner>();
    EXPECT_EQ(spinner->speed, 12);
    EXPECT_EQ(spinner->updates, 0);
    EXPECT_EQ(spinner->fired, 0);
    EXPECT_FALSE(spinner->started());
    Transform* blade = fan.transform().find("Blade");
    ASSERT_NE(blade, nullptr);
    ASSERT_EQ(fan.transform().childCount(), 1u);
    EXPECT_EQ(blade->localPosition(), (Vec3{0, 1, 0}));
    EXPECT_FALSE(blade->gameObject().getComponent<PoolSpinner>()->enabled());
    // Blade's data gives no speed, so the value must come from the member's initialiser, 1, and
    // not from whatever the memory held before.
    EXPECT_EQ(blade->gameObject().getComponent<PoolSpinner>()->speed, 1);
    ASSERT_EQ(blade->childCount(), 1u);
    EXPECT_FALSE(blade->child(0)->gameObject().activeSelf());
    ASSERT_EQ(spinner->parts.size(), 2u);
    // The parts are paths in the template, and they must resolve to the children of this very
    // copy, in the order listed.
    EXPECT_EQ(spinner->parts[0].get(), blade);
    EXPECT_EQ(spinner->parts[1].get(), blade->child(0));
}

}  // namespace

TEST_F(ObjectPoolTest, AReusedCopyIsRebuiltAsANewOneAndOldHandlesStayDead) {
    test::TestEngine t{{.assetDir = dir_}};
    t.engine().loadSceneNow("Main");
    auto fan = t.engine().assets().load<Prefab>("templates/fan.json");
    GameObject* first = t.scene().instantiate(*fan, Vec3{5, 0, 0});
    expectFresh(*first);
    // Lets the copy start and count some updates, so that the zero expected after the rebuild
    // means something.
    t.frames(3);
    // A run changes everything it can without changing the hierarchy.
    auto* spinner = first->getComponent<PoolSpinner>();
    spinner->speed = 99;
    // Emptying the vector leaves its buffer allocated, so the address read below is still that of
    // real storage.
    spinner->parts.clear();
    first->setName("Renamed");
    first->setTag("other");
    first->setLayer(7);
    first->transform().setLocalScale({2, 2, 2});
    Transform* blade = first->transform().find("Blade");
    blade->setLocalPosition({4, 4, 4});
    blade->gameObject().getComponent<PoolSpinner>()->setEnabled(true);
    blade->child(0)->gameObject().setActive(true);
    // Due in half a second and still waiting when the object is destroyed one frame later. If it
    // were tied to the memory and not to the old object, it would fire on the next copy.
    spinner->invoke("Fire", 0.5f);
    // Handles taken while the object lives. They must go empty on its destruction and stay empty
    // when another object appears at the same address, which a plain pointer could not tell apart.
    Ref<GameObject> oldFan(first);
    Ref<PoolSpinner> oldSpinner(spinner);
    const void* partsStorage = spinner->parts.data();
    const int updates = spinner->updates;
    EXPECT_GT(updates, 0);

    t.scene().destroy(*first);
    // Destruction is completed by running a frame, so the handles and the pool counts are read
    // after it.
    t.frames(1);
    EXPECT_FALSE(oldFan);
    EXPECT_FALSE(oldSpinner);
    EXPECT_EQ(PoolSpinner::destroys, 2);
    EXPECT_EQ(t.scene().pool().keptCount(), 3u);
    EXPECT_EQ(t.scene().pool().keptComponentCount(), 2u);

    GameObject* second = t.scene().instantiate(*fan, Vec3{5, 0, 0});
    EXPECT_EQ(second, first);  // the same memory, rebuilt
    EXPECT_EQ(t.scene().pool().keptCount(), 0u);
    EXPECT_EQ(t.scene().pool().keptComponentCount(), 0u);
    EXPECT_FALSE(oldFan);  // a reused object is a new object to handles
    EXPECT_FALSE(oldSpinner);
    // Two copies with two spinners each. Blade's spinner is disabled in the template and is
    // counted too, and awake runs again on a reused component.
    EXPECT_EQ(PoolSpinner::awakes, 4);
    expectFresh(*second);
    EXPECT_EQ(second->getComponent<PoolSpinner>()->parts.data(), partsStorage);
    // The first copy was retagged "other" before it was destroyed, so the lookup by tag must have
    // been brought up to date for the rebuilt one.
    EXPECT_EQ(GameObject::findWithTag("fan"), second);
    // The old copy's timed call died with it.
    t.seconds(1);
    EXPECT_EQ(second->getComponent<PoolSpinner>()->fired, 0);
    EXPECT_TRUE(second->getComponent<PoolSpinner>()->started());

    // A template with no copy kept of its own takes the parts of another, made as new.
    std::vector<const void*> kept = {second, second->getComponent<PoolSpinner>()};
    t.scene().destroy(*second);
    t.frames(1);
    auto pump = t.engine().assets().load<Prefab>("templates/pump.json");
    GameObject* other = t.scene().instantiate(*pump);
    // The fan left 3 objects and 2 components; the pump takes one of each, leaving 2 and 1.
    EXPECT_EQ(t.scene().pool().keptCount(), 2u);
    EXPECT_EQ(t.scene().pool().keptComponentCount(), 1u);
    // The vector holds just the fan's root and the root's spinner, so this also pins down that the
    // pump's root is built in the fan's root and not in Blade or Tip.
    EXPECT_NE(std::find(kept.begin(), kept.end(), other), kept.end());
    EXPECT_EQ(other->name(), "Pump");
    // The pump names no tag or layer, so the defaults must replace the fan's "fan" and 2.
    EXPECT_EQ(other->tag(), "Untagged");
    EXPECT_EQ(other->layer(), 0);
    EXPECT_EQ(other->transform().childCount(), 0u);
    EXPECT_EQ(other->transform().localScale(), (Vec3{1, 1, 1}));
    ASSERT_EQ(other->components().size(), 2u);
    auto* pumping = other->getComponent<PoolSpinner>();
    EXPECT_NE(std::find(kept.begin(), kept.end(), pumping), kept.end());
    EXPECT_EQ(pumping->speed, 3);
    EXPECT_TRUE(pumping->parts.empty());
    EXPECT_EQ(pumping->updates, 0);
    // It is kept as a part of its own template from now on.
    t.scene().destroy(*other);
    t.frames(1);
    EXPECT_EQ(t.scene().instantiate(*pump), other);
}

// Copies built ahead (one a frame, never live) are what the next copies are made in.
TEST_F(ObjectPoolTest, CopiesBuiltAheadRunNoHookAndServeTheNextCopies) {
    test::TestEngine t{{.assetDir = dir_}};
    t.engine().loadSceneNow("Main");
    auto fan = t.engine().assets().load<Prefab>("templates/fan.json");
    // Taken before anything is built ahead, to show below that kept copies are not counted as
    // objects of the scene.
    const size_t live = t.scene().objectCount();
    t.scene().keepReady(fan, 2);
    // The request builds nothing by itself; both copies are still owed until frames run.
    EXPECT_EQ(t.scene().copiesToKeepReady(), 2u);
    t.frames(1);
    EXPECT_EQ(t.scene().pool().keptCount(), 3u);
    EXPECT_EQ(t.scene().copiesToKeepReady(), 1u);
    // One more frame would be enough for the second copy. The extra two show that building stops
    // at the number asked for: 2 copies of 3 objects and 2 spinners give 6 and 4.
    t.frames(3);
    EXPECT_EQ(t.scene().pool().keptCount(), 6u);
    EXPECT_EQ(t.scene().pool().keptComponentCount(), 4u);
    EXPECT_EQ(t.scene().copiesToKeepReady(), 0u);
    EXPECT_EQ(t.scene().objectCount(), live);
    EXPECT_EQ(PoolSpinner::awakes, 0);
    EXPECT_EQ(PoolSpinner::destroys, 0);
    EXPECT_EQ(PoolSpinner::readied, 4);  // each component of each copy was told

    GameObject* a = t.scene().instantiate(*fan, Vec3{5, 0, 0});
    GameObject* b = t.scene().instantiate(*fan, Vec3{5, 0, 0});
    EXPECT_EQ(t.scene().pool().keptCount(), 0u);
    EXPECT_EQ(t.scene().pool().keptComponentCount(), 0u);
    expectFresh(*a);
    expectFresh(*b);
    // The awake hooks held back during the building run now, when the copies go live: 2 copies
    // with 2 spinners each.
    EXPECT_EQ(PoolSpinner::awakes, 4);

    // A scene load drops what was still to build.
    t.scene().keepReady(fan, 5);
    // One of the five copies is built here, leaving four owed at the scene load. The load must
    // drop both: the four never get built, and the finished one is gone from the pool at the end.
    t.frames(1);
    t.engine().loadSceneNow("Main");
    EXPECT_EQ(t.scene().copiesToKeepReady(), 0u);
    t.frames(2);
    EXPECT_EQ(t.scene().pool().keptCount(), 0u);
}

// A copy that game code changed, or whose parts went one by one (a coin picked out of its
// group, a collider destroyed), keeps every part its template made; what code added is deleted.
TEST_F(ObjectPoolTest, AChangedCopyKeepsItsTemplatesPartsForTheNextOne) {
    test::TestEngine t{{.assetDir = dir_}};
    t.engine().loadSceneNow("Main");
    auto fan = t.engine().assets().load<Prefab>("templates/fan.json");
    // The scene must return to this count after each change, so an added object that leaked would
    // be noticed.
    const size_t before = t.scene().objectCount();
    struct Case {
        const char* what;
        void (*change)(Scene&, GameObject&);
    };
    // Each change breaks the match between the copy and its template in another way. The lambdas
    // capture nothing, because they are stored as plain function pointers.
    const Case cases[] = {
        {"an object added",
         [](Scene& s, GameObject& g) { s.createObject("Extra", &g.transform()); }},
        {"an object moved",
         [](Scene&, GameObject& g) { g.transform().find("Blade/Tip")->setParent(&g.transform()); }},
        {"a component added", [](Scene&, GameObject& g) { g.addComponent<PoolSpinner>(); }},
        {"a component removed at once",
         [](Scene& s, GameObject& g) {
             s.destroyImmediate(
                 *g.transform().find("Blade")->gameObject().getComponent<PoolSpinner>());
         }},
        {"a component destroyed",
         [](Scene& s, GameObject& g) { s.destroy(*g.getComponent<PoolSpinner>()); }},
        {"a child destroyed on its own",
         [](Scene& s, GameObject& g) { s.destroy(g.transform().find("Blade")->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* g = t.scene().instantiate(*fan, Vec3{5, 0, 0});
        // Addresses are recorded before the change, so parts that code adds later are not among
        // them. The list is used for comparing addresses and nothing is read through it, since the
        // objects are destroyed meanwhile.
        std::vector<const void*> old;  // the copy's objects and components as the template made it
        g->visit(true, [&](const GameObject& o) {
            old.push_back(&o);
            for (auto& component : o.components()) old.push_back(component.get());
            return true;
        });
        c.change(t.scene(), *g);
        // Runs between the change and the destruction of the copy, so a part destroyed on its own
        // has already gone its own way before the rest follows.
        t.frames(1);
        t.scene().destroy(*g);
        t.frames(1);
        EXPECT_EQ(t.scene().objectCount(), before);
        // The same counts for every case. An added object makes four live ones, yet three are
        // kept; a removed spinner leaves one on the copy, yet two are kept.
        EXPECT_EQ(t.scene().pool().keptCount(), 3u);
        EXPECT_EQ(t.scene().pool().keptComponentCount(), 2u);
        GameObject* again = t.scene().instantiate(*fan, Vec3{5, 0, 0});
        expectFresh(*again);
        EXPECT_EQ(t.scene().pool().keptCount(), 0u);
        EXPECT_EQ(t.scene().pool().keptComponentCount(), 0u);
        // Full counts alone would not show which parts were used. Every object and component of
        // the new copy must be one that the template made for the old copy.
        again->visit(true, [&](const GameObject& o) {
            EXPECT_NE(std::find(old.begin(), old.end(), &o), old.end()) << o.name();
            for (auto& component : o.components())
                EXPECT_NE(std::find(old.begin(), old.end(), component.get()), old.end())
                    << o.name();
            return true;
        });
        t.scene().destroy(*again);
        t.frames(1);
        // Empties the pool, so that the next case starts with newly made parts and cannot pass on
        // those left by this one.
        t.scene().pool().clear();
    }
}
