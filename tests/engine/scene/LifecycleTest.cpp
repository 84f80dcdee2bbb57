/*
 * Pins down the order in which behaviours get their hooks, when destruction takes effect, and how
 * handles and engine systems behave as things go away. Recorders write "id.hook" to one global
 * list, and a test changes the scene, runs frames and compares what take returns. With a frame
 * time of 0.02 s the fixture gets one fixed step per frame, which makes the lists exact. Raw
 * pointers to objects are only good until the object is destroyed, so tests that look afterwards
 * hold a Ref.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scene/Describe.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "support/TestEngine.h"

using namespace nitro;

namespace {

// One list for all recorders, so it shows the order between objects as well as within one.
std::vector<std::string> gCalls;
// Carries the id into the next Recorder, because addComponent takes no arguments here and may run
// awake before it returns.
std::string gNextId;

// Logs its hooks under the id it picked up when it was built. Later changes to gNextId don't
// affect it.
struct Recorder : Behaviour {
    std::string id = gNextId;
    // Runs after the hook is logged, so whatever it sets off comes later in the list.
    std::function<void(Recorder&, const char*)> react;
    void note(const char* hook) {
        gCalls.push_back(id + "." + hook);
        if (react) react(*this, hook);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
};

// Overrides nothing, so its hook mask must be 0.
struct Idle : Behaviour {};

// The id must be set first: on an active object awake is logged during addComponent, too early for
// the caller to name the recorder.
Recorder* addRecorder(GameObject& g, std::string id) {
    gNextId = std::move(id);
    return g.addComponent<Recorder>();
}

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { gCalls.clear(); }
    test::TestEngine t{{.assetDir = "", .frameTime = 0.02f}};
};

// Returns the calls since the last take and empties the list, so tests also use it to drop setup
// calls they don't compare.
std::vector<std::string> take() {
    auto c = gCalls;
    gCalls.clear();
    return c;
}

}  // namespace

TEST(HookMask, OnlyOverriddenHooksAreRegistered) {
    EXPECT_EQ(hookMaskOf<Idle>(), 0u);
    uint32_t m = hookMaskOf<Recorder>();
    // The mask holds one bit per hook; Recorder has no trigger hook, so that bit stays clear.
    EXPECT_TRUE(m & kHookUpdate);
    EXPECT_TRUE(m & kHookStart);
    EXPECT_FALSE(m & kHookTriggerEnter);
}

TEST_F(LifecycleTest, OrderOfHooksOverAFrameAndDestruction) {
    GameObject* g = t.scene().createObject("A");
    // awake and onEnable when added to a live object.
    addRecorder(*g, "a");
    EXPECT_EQ(take(), (std::vector<std::string>{"a.awake", "a.onEnable"}));
    t.frames(1);  // 0.02 s: exactly one fixed step
    EXPECT_EQ(take(),
              (std::vector<std::string>{"a.start", "a.fixedUpdate", "a.update", "a.lateUpdate"}));
    // Switching takes effect at once, without a frame, and neither awake nor start is repeated.
    g->setActive(false);
    g->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"a.onDisable", "a.onEnable"}));
    destroy(*g);
    EXPECT_TRUE(take().empty());  // deferred to the end of the frame
    t.frames(1);
    auto calls = take();
    // Stops the test on a short list, where size() - 2 would wrap round to a huge index.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "a.onDisable");
    EXPECT_EQ(calls.back(), "a.onDestroy");
    EXPECT_EQ(t.scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, ObjectsCreatedMidFrameJoinTheNextPhase) {
    GameObject* g = t.scene().createObject("spawner");
    Recorder* s = addRecorder(*g, "s");
    take();
    // Set after awake and onEnable have run, so only the frame's hooks can set it off.
    s->react = [&](Recorder& self, const char* hook) {
        if (std::string(hook) == "update" && self.id == "s") {
            GameObject* n = t.scene().createObject("child");
            addRecorder(*n, "n");
            self.react = nullptr;
        }
    };
    t.frames(1);
    // The new behaviour starts before late update and runs its late update this frame, but
    // no update until the next frame.
    EXPECT_EQ(take(),
              (std::vector<std::string>{"s.start", "s.fixedUpdate", "s.update", "n.awake",
                                        "n.onEnable", "n.start", "s.lateUpdate", "n.lateUpdate"}));
    // From its second frame the child is an ordinary member: it gets every phase, after the older
    // spawner, and start isn't repeated.
    t.frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"s.fixedUpdate", "n.fixedUpdate", "s.update",
                                                "n.update", "s.lateUpdate", "n.lateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedMidFrameStillRunsThisFrameAndNotTheNext) {
    GameObject* a = t.scene().createObject("a");
    GameObject* b = t.scene().createObject("b");
    Recorder* ra = addRecorder(*a, "a");
    addRecorder(*b, "b");
    t.frames(1);
    take();
    // Destroys b from within a's update, in the middle of a phase, while b still has its late
    // update to come.
    ra->react = [&](Recorder&, const char* hook) {
        if (std::string(hook) == "update") destroy(*b);
    };
    // Taken while b is alive; after the frame the raw pointer dangles and only the handle can
    // tell.
    Ref<GameObject> rb = b;
    t.frames(1);
    auto calls = take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "b.lateUpdate"), calls.end());
    EXPECT_EQ(calls.back(), "b.onDestroy");
    EXPECT_FALSE(rb);
    // Removed before the next frame, when the lambda would otherwise use b after its destruction.
    ra->react = nullptr;
    t.frames(1);
    // rfind from position 0 only matches at the start, so this tests for the prefix "b.".
    for (auto& c : take()) EXPECT_EQ(c.rfind("b.", 0), std::string::npos) << c;
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButStartsOnlyWhenEnabled) {
    GameObject* g = t.scene().createObject("g");
    g->setActive(false);
    Recorder* r = addRecorder(*g, "r");
    EXPECT_TRUE(take().empty());  // inactive object: nothing yet
    // Turned off while the object is still inactive, so activation meets a disabled behaviour:
    // awake depends on the object alone, onEnable on both.
    r->setEnabled(false);
    g->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"r.awake"}));
    t.frames(1);
    EXPECT_TRUE(take().empty());
    // onEnable comes with the first enabling, and start waits for the frame after it.
    r->setEnabled(true);
    t.frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"r.onEnable", "r.start", "r.fixedUpdate",
                                                "r.update", "r.lateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheHierarchyAndDestroyTakesChildren) {
    GameObject* p = t.scene().createObject("p");
    GameObject* c = t.scene().createObject("c", &p->transform());
    addRecorder(*p, "p");
    addRecorder(*c, "c");
    take();
    p->setActive(false);
    // The parent hears of it before the child.
    EXPECT_EQ(take(), (std::vector<std::string>{"p.onDisable", "c.onDisable"}));
    // The child keeps its own flag; only the combined state, which takes in its parents, turns
    // false. That is why activating the parent is enough to bring it back.
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    p->setActive(true);
    take();
    Ref<GameObject> rc = c;
    // Only the parent is destroyed by name; the child must go with it, leaving no object behind.
    destroy(*p);
    t.frames(1);
    EXPECT_FALSE(rc);
    EXPECT_EQ(t.scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyAfterDelayAndImmediate) {
    GameObject* a = t.scene().createObject("a");
    GameObject* b = t.scene().createObject("b");
    Ref<GameObject> ra = a, rb = b;
    // The delay runs in engine time, 0.02 s per frame here, so the result doesn't depend on how
    // fast the test runs.
    destroy(*a, 0.1f);
    t.frames(4);  // 0.08 s
    EXPECT_TRUE(ra);
    t.frames(1);  // 0.1 s
    EXPECT_FALSE(ra);
    destroyImmediate(*b);
    // No frame has run since the call, so the object must already be gone.
    EXPECT_FALSE(rb);
}

TEST_F(LifecycleTest, ComponentsRemovedAtRunTimeAndLookups) {
    GameObject* root = t.scene().createObject("root");
    GameObject* kid = t.scene().createObject("kid", &root->transform());
    GameObject* hidden = t.scene().createObject("hidden", &root->transform());
    hidden->setActive(false);
    kid->setTag("Player");
    auto* r1 = addRecorder(*kid, "k");
    addRecorder(*hidden, "h");
    EXPECT_EQ(root->getComponentInChildren<Recorder>(), r1);
    // Inactive objects are left out by default, so this finds the recorder on kid alone; passing
    // true adds the one on hidden.
    EXPECT_EQ(root->getComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->getComponentsInChildren<Recorder>(true).size(), 2u);
    // The search starts at the object itself, so it gives kid's own transform and not root's.
    EXPECT_EQ(kid->getComponentInParent<Transform>(), &kid->transform());
    EXPECT_EQ(GameObject::findWithTag("Player"), kid);
    EXPECT_EQ(GameObject::find("hidden"), nullptr);  // inactive
    // A slash walks down the hierarchy: kid directly below root.
    EXPECT_EQ(GameObject::find("root/kid"), kid);
    Ref<Recorder> ref = r1;
    // Destroying a component is put off to the end of the frame like destroying an object, and
    // leaves kid itself in place.
    destroy(*r1);
    EXPECT_TRUE(ref);
    t.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(kid->getComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveUnload) {
    GameObject* keep = t.scene().createObject("keep");
    GameObject* drop = t.scene().createObject("drop");
    dontDestroyOnLoad(*keep);
    Ref<GameObject> rk = keep, rd = drop;
    // Works at once, so both handles are checked without running a frame.
    t.scene().unloadNonPersistent();
    EXPECT_TRUE(rk);
    EXPECT_FALSE(rd);
}

TEST(RefTest, DeadHandleIsCheckedNotDangling) {
    test::TestEngine t{{.assetDir = ""}};
    GameObject* g = t.scene().createObject("g");
    Ref<GameObject> r = g;
    destroyImmediate(*g);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.get(), nullptr);
    // Throwing lets EXPECT_THROW see the failed check. The handler is global, so it is cleared
    // again for later tests.
    setAssertHandler([](std::string_view, const char*, int) { throw std::logic_error("assert"); });
    // Using a dead handle must reach the assert handler before any access to the freed object.
    EXPECT_THROW((void)r->name(), std::logic_error);
    setAssertHandler(nullptr);
}

namespace {
struct FirstSystem : EngineSystem {};
// Asks for the first system while it is taken down, after it.
struct LeaningSystem : EngineSystem {
    Engine& engine;
    // Points to a variable outside the engine, because the answer is written while the engine is
    // being destroyed.
    FirstSystem** seen;
    LeaningSystem(Engine& e, FirstSystem** s) : engine(e), seen(s) {}
    ~LeaningSystem() override {
        *seen = engine.findSystem<FirstSystem>();
        // Itself is gone for everyone by now.
        if (engine.findSystem<LeaningSystem>()) *seen = nullptr;
    }
};
}  // namespace

TEST(EngineSystems, ASystemIsFoundFromWhenItComesToWhenItGoes) {
    FirstSystem* seenLast = nullptr;
    FirstSystem* first = nullptr;
    {
        Engine engine(EngineOptions{});
        // A lookup that fails must not be remembered: the same question has to succeed once the
        // system is added.
        EXPECT_EQ(engine.findSystem<FirstSystem>(), nullptr);  // asked before it came
        auto owned = std::make_unique<FirstSystem>();
        // Ownership moves to the engine in the next line, so the address is kept for comparing.
        first = owned.get();
        engine.addSystem(std::move(owned));
        EXPECT_EQ(engine.findSystem<FirstSystem>(), first);
        EXPECT_EQ(engine.findSystem<LeaningSystem>(), nullptr);
        engine.addSystem(std::make_unique<LeaningSystem>(engine, &seenLast));
        EXPECT_NE(engine.findSystem<LeaningSystem>(), nullptr);
        // Asking for the base type matches both systems and gives the one added first.
        EXPECT_EQ(engine.findSystem<EngineSystem>(), first);  // the first that is one
    }
    // Compares addresses only, since the object is gone by now. Equal means the system added later
    // was destroyed first and could still find the earlier one.
    EXPECT_EQ(seenLast, first);
}
