/*
 * Checks work that waits for a later moment: methods called by name after a delay, and routines
 * that pause at each co_await. Time moves only when a test runs frames, mostly of 0.1 s, so a test
 * can work out the frame in which something is due. The tests also cover what ends such work
 * early: cancelling, stopping, deactivating or destroying the object. The counts of pending timers
 * and routines at the end show that finished or stopped work is removed and not merely silent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/Describe.h"
#include "scene/Engine.h"
#include "scene/Routine.h"
#include "support/TestEngine.h"

using namespace nitro;

namespace {

// Timed calls find their method by the name given in describe, so a method must be listed there
// before invoke can use it.
struct Ticker : Behaviour {
    std::vector<float> fired;  // scaled time of each call
    int other = 0;
    static void describe(Describe<Ticker>& d) {
        d.method("Tick", &Ticker::Tick).method("Other", &Ticker::Other);
    }
    void Tick() { fired.push_back(Time::time()); }
    void Other() { ++other; }
};

class TimedCallsTest : public ::testing::Test {
  protected:
    void SetUp() override { TypeRegistry::instance().add<Ticker>("Ticker"); }
    // Built with the fixture, before SetUp registers Ticker. That is early enough, since no Ticker
    // is added until a test calls make.
    test::TestEngine t{{.assetDir = "", .frameTime = 0.1f}};
    Ticker* make() { return t.scene().createObject("t")->addComponent<Ticker>(); }
};

}  // namespace

TEST_F(TimedCallsTest, RepeatingCallHonoursFirstDelayAndPeriod) {
    Ticker* k = make();
    k->invokeRepeating("Tick", 0.3f, 1.0f);
    // Calls fall at 0.3, 1.3 and 2.3 s; the next would be at 3.3 s, well past the end.
    t.frames(25);  // 2.5 s
    ASSERT_EQ(k->fired.size(), 3u);
    EXPECT_NEAR(k->fired[0], 0.3f, 1e-4);
    EXPECT_NEAR(k->fired[1], 1.3f, 1e-4);
    EXPECT_NEAR(k->fired[2], 2.3f, 1e-4);
}

TEST_F(TimedCallsTest, CancelByNameKeepsTheOthers) {
    Ticker* k = make();
    k->invokeRepeating("Tick", 0.1f, 0.1f);
    k->invoke("Other", 0.5f);
    EXPECT_TRUE(k->isInvoking("Tick"));
    k->cancelInvoke("Tick");
    EXPECT_FALSE(k->isInvoking("Tick"));
    EXPECT_TRUE(k->isInvoking("Other"));
    // Reaches 0.6 s, past the 0.5 s of the call that was kept and several periods of the cancelled
    // one.
    t.frames(6);
    EXPECT_TRUE(k->fired.empty());
    EXPECT_EQ(k->other, 1);
    k->invoke("Tick", 0.1f);
    // Without a name, every waiting call of this component is dropped.
    k->cancelInvoke();
    t.frames(3);
    EXPECT_TRUE(k->fired.empty());
}

TEST_F(TimedCallsTest, FiresWhileDisabledAndDiesWithTheObject) {
    Ticker* k = make();
    k->invoke("Tick", 0.2f);
    k->setEnabled(false);
    t.frames(3);
    EXPECT_EQ(k->fired.size(), 1u);  // disabled behaviours still get their timed calls

    Ticker* gone = make();
    gone->invokeRepeating("Other", 0.1f, 0.1f);
    destroy(gone->gameObject());
    t.frames(5);  // destroyed at the end of the first frame: nothing fires afterwards
    // The repeating call would otherwise wait for ever, so it must be taken off the list along
    // with its object.
    EXPECT_EQ(t.engine().timers().pending(), 0u);
}

TEST_F(TimedCallsTest, TimeScaleZeroHoldsScaledTimeButNotUpdates) {
    struct Counter : Behaviour {
        int updates = 0;
        void update() override { ++updates; }
    };
    Ticker* k = make();
    auto* c = k->gameObject().addComponent<Counter>();
    // Ten frames of unscaled time would pass 0.15 s easily, so a call that ignored the time scale
    // would fire during the pause. Once the scale is 1 again, two frames give 0.2 s and it is due.
    k->invoke("Tick", 0.15f);
    Time::setTimeScale(0);
    t.frames(10);
    EXPECT_TRUE(k->fired.empty());
    EXPECT_EQ(c->updates, 10);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    Time::setTimeScale(1);
    t.frames(2);
    EXPECT_EQ(k->fired.size(), 1u);
}

namespace {

// Each routine logs when it is resumed, so the last entry tells which wait has ended.
struct Stepper : Behaviour {
    std::vector<std::string> log;
    bool flag = false;
    Routine waits() {
        log.push_back("begin");
        co_await nextFrame();
        log.push_back("frame " + std::to_string(Time::frameCount()));
        co_await waitSeconds(0.5f);
        log.push_back("seconds");
        co_await waitSecondsRealtime(0.2f);
        log.push_back("realtime");
        // The lambda uses this component each time it is asked, so the component has to live as
        // long as the wait.
        co_await waitUntil([this] { return flag; });
        log.push_back("until");
        co_await endOfFrame();
        log.push_back("end of frame");
    }
    // Never finishes by itself; it can be ended only from outside, which is what the stopping test
    // needs.
    Routine forever() {
        for (;;) {
            log.push_back("tick");
            co_await nextFrame();
        }
    }
};

}  // namespace

TEST(RoutineTest, EveryKindOfWait) {
    test::TestEngine t{{.assetDir = "", .frameTime = 0.1f}};
    auto* s = t.scene().createObject("s")->addComponent<Stepper>();
    s->startRoutine(s->waits());
    EXPECT_EQ(s->log, (std::vector<std::string>{"begin"}));  // runs to its first wait at once
    t.frames(1);
    EXPECT_EQ(s->log.back(), "frame 1");
    // The wait began at 0.1 s and ends at 0.6 s; these frames reach 0.5 s.
    t.frames(4);
    EXPECT_EQ(s->log.back(), "frame 1");
    t.frames(1);  // 0.6 s: half a second after frame 1
    EXPECT_EQ(s->log.back(), "seconds");
    Time::setTimeScale(0);  // realtime waits ignore the time scale
    t.frames(2);
    EXPECT_EQ(s->log.back(), "realtime");
    Time::setTimeScale(1);
    // The flag is still false, so the routine stays in waitUntil however many frames pass.
    t.frames(3);
    EXPECT_EQ(s->log.back(), "realtime");
    s->flag = true;
    t.frames(1);
    EXPECT_EQ(s->log.back(), "end of frame");  // the predicate holds, then the same frame ends
    EXPECT_EQ(t.engine().routines().count(), 0u);
}

TEST(RoutineTest, StopsOnDeactivationDestructionAndByHandle) {
    test::TestEngine t{{.assetDir = ""}};
    auto* a = t.scene().createObject("a")->addComponent<Stepper>();
    auto* b = t.scene().createObject("b")->addComponent<Stepper>();
    auto* c = t.scene().createObject("c")->addComponent<Stepper>();
    a->startRoutine(a->forever());
    b->startRoutine(b->forever());
    RoutineHandle h = c->startRoutine(c->forever());
    t.frames(2);
    a->gameObject().setActive(false);
    destroy(b->gameObject());
    c->stopRoutine(h);
    // Read after the three stops, so any later tick shows as growth. Nothing is read from b,
    // because its object is destroyed in the frames that follow.
    size_t aTicks = a->log.size(), cTicks = c->log.size();
    t.frames(3);
    EXPECT_EQ(a->log.size(), aTicks);
    EXPECT_EQ(c->log.size(), cTicks);
    a->gameObject().setActive(true);  // reactivation does not resume a stopped routine
    t.frames(2);
    EXPECT_EQ(a->log.size(), aTicks);
    // Covers b as well, whose log can no longer be looked at.
    EXPECT_EQ(t.engine().routines().count(), 0u);
}
