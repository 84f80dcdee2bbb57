/*
 * Checks that an Event<int> calls its handlers in the order they subscribed, and that handlers may
 * be added, removed or cleared while a raise is still running. Handlers are members of Listener or
 * lambdas, and those that record do so in one log per test, so comparing a single vector shows
 * both who ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Event.h"

using namespace nitro;

namespace {
// Appends its name and the raised value to the log it points to, so name "a" and value 2 give
// "a2". When victim is set, event must be set too, because it is dereferenced without a check.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    Event<int>* event = nullptr;
    Listener* victim = nullptr;
    void onValue(int v) {
        log->push_back(name + std::to_string(v));
        if (victim) event->unsubscribe(victim, &Listener::onValue);
    }
};
}  // namespace

TEST(EventTest, HandlersRunInSubscriptionOrderAndUnsubscribeByMember) {
    std::vector<std::string> log;
    Event<int> e;
    e.raise(1);  // nobody listens: nothing happens
    Listener a{&log, "a"}, b{&log, "b"};
    e.subscribe(&a, &Listener::onValue);
    e.subscribe(&b, &Listener::onValue);
    int id = e.subscribe([&](int v) { log.push_back("f" + std::to_string(v)); });
    e.raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2", "f2"}));
    e.unsubscribe(&a, &Listener::onValue);
    e.unsubscribe(id);
    log.clear();
    e.raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"b3"}));
}

TEST(EventTest, UnsubscribingDuringARaiseIsSafe) {
    std::vector<std::string> log;
    Event<int> e;
    Listener a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
    a.event = &e;
    a.victim = &b;  // a removes b, which has not run yet
    e.subscribe(&a, &Listener::onValue);
    e.subscribe(&b, &Listener::onValue);
    e.subscribe(&c, &Listener::onValue);
    // A handler that removes itself and adds another: the new one waits for the next raise.
    int self = 0;
    // The lambda captures self by reference because the id is known only once subscribe has
    // returned; by the first raise the variable holds the real id.
    self = e.subscribe([&](int) {
        e.unsubscribe(self);
        e.subscribe([&](int v) { log.push_back("late" + std::to_string(v)); });
    });
    e.raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "c1"}));
    log.clear();
    a.victim = nullptr;
    e.raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "c2", "late2"}));
    // b and the self-removing handler are gone, which leaves a, c and the late handler.
    EXPECT_EQ(e.count(), 3u);
}

TEST(EventTest, ClearDropsEveryHandlerAlsoDuringARaise) {
    std::vector<std::string> log;
    Event<int> e;
    Listener a{&log, "a"}, b{&log, "b"};
    e.subscribe(&a, &Listener::onValue);
    e.subscribe(&b, &Listener::onValue);
    e.subscribe([&](int) { log.push_back("f"); });
    e.clear();
    EXPECT_EQ(e.count(), 0u);
    e.raise(1);
    EXPECT_TRUE(log.empty());

    e.subscribe([&](int) {
        log.push_back("first");
        e.clear();
    });
    // Stands behind the clearing handler, so raise(2) would reach it next; the missing "a2" shows
    // that clear also cuts short the raise in progress.
    e.subscribe(&a, &Listener::onValue);
    e.raise(2);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_FALSE(e.hasSubscribers());
}
