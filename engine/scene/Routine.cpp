/*
 * Coroutine bodies advance from one wait to the next under a scheduler that owns their frames.
 * Awaiting a wait function stores a RoutineWait in the coroutine's promise, where the scheduler
 * later reads it to decide whether to resume. Starting runs the body to its first wait; after that
 * runFrame serves the other kinds of wait and runEndOfFrame the end-of-frame ones. Stopping only
 * marks an entry, and compact destroys marked frames when no routine is on the call stack.
 */
#include "scene/Routine.h"

#include <exception>

#include "core/Log.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

namespace nitro {

// Rethrowing lets the handlers tell a std::exception, whose text can be logged, from anything
// else. The exception ends here, so the coroutine reaches its final suspend point and counts as
// done.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("a routine failed: ") + e.what());
    } catch (...) {
        Log::error("a routine failed");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

namespace detail {
// The frame is stamped at suspension: a nextFrame wait begun in frame 10 is due once frameCount
// reaches 11.
void RoutineAwait::await_suspend(Routine::Handle h) {
    wait.frame = Time::frameCount();
    h.promise().wait = std::move(wait);
}
}  // namespace detail

detail::RoutineAwait waitSeconds(float s) {
    return {RoutineWait{RoutineWait::Kind::Seconds, Time::timeAsDouble() + s, 0, {}}};
}
detail::RoutineAwait waitSecondsRealtime(float s) {
    return {RoutineWait{RoutineWait::Kind::Realtime, Time::state().unscaledTime + s, 0, {}}};
}
detail::RoutineAwait nextFrame() { return {RoutineWait{RoutineWait::Kind::NextFrame, 0, 0, {}}}; }
detail::RoutineAwait endOfFrame() { return {RoutineWait{RoutineWait::Kind::EndOfFrame, 0, 0, {}}}; }
detail::RoutineAwait waitUntil(std::function<bool()> p) {
    return {RoutineWait{RoutineWait::Kind::Until, 0, 0, std::move(p)}};
}

RoutineScheduler::~RoutineScheduler() { clear(); }

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    uint64_t id = ++nextId_;
    entries_.push_back({h, Ref<Component>(&owner), id, false});
    // Run to the first wait now. The entry may move while it runs (a routine can start
    // another), so find it by id afterwards.
    ++running_;
    // While running_ is raised, compact destroys nothing, so h can still be asked whether it is
    // done.
    h.resume();
    --running_;
    if (h.done()) {
        for (auto& e : entries_)
            if (e.id == id) e.stopped = true;
        dirty_ = true;
        if (running_ == 0) compact();
        return {};
    }
    return RoutineHandle(id);
}

void RoutineScheduler::stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e.id == handle.id()) {
            e.stopped = true;
            dirty_ = true;
        }
    if (running_ == 0) compact();
}

void RoutineScheduler::stopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner.get() == &owner) {
            e.stopped = true;
            dirty_ = true;
        }
    if (running_ == 0) compact();
}

// Handle and id are copied first because the body may start a routine and so reallocate entries_,
// leaving e dangling.
void RoutineScheduler::resume(Entry& e) {
    Routine::Handle h = e.handle;
    uint64_t id = e.id;
    ++running_;
    h.resume();
    --running_;
    if (h.done()) {
        for (auto& x : entries_)
            if (x.id == id) x.stopped = true;
        dirty_ = true;
    }
}

void RoutineScheduler::runFrame() {
    const TimeState& t = Time::state();
    // Routines started during this pass lie beyond n and wait for the next one.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.stopped) continue;
        Component* owner = e.owner.get();
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            e.stopped = true;
            dirty_ = true;
            continue;
        }
        RoutineWait& w = e.handle.promise().wait;
        bool due = false;
        switch (w.kind) {
            case RoutineWait::Kind::None:
                due = true;
                break;
            case RoutineWait::Kind::Seconds:
                // The tolerance absorbs rounding: with until at 2.0, a time of 1.9999995 is due
                // now, not a frame later.
                due = t.time + 1e-6 >= w.until;
                break;
            case RoutineWait::Kind::Realtime:
                due = t.unscaledTime + 1e-6 >= w.until;
                break;
            case RoutineWait::Kind::NextFrame:
                due = t.frameCount > w.frame;
                break;
            case RoutineWait::Kind::EndOfFrame:
                due = false;
                break;
            case RoutineWait::Kind::Until:
                due = !w.predicate || w.predicate();
                break;
        }
        // Indexed afresh because a predicate may have started a routine and moved the entries.
        if (due) resume(entries_[i]);
    }
    compact();
}

void RoutineScheduler::runEndOfFrame() {
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.stopped || e.handle.promise().wait.kind != RoutineWait::Kind::EndOfFrame) continue;
        if (!e.owner) {
            e.stopped = true;
            dirty_ = true;
            continue;
        }
        resume(entries_[i]);
    }
    compact();
}

// An emptied handle marks the entry for erasing, so each frame is destroyed exactly once.
void RoutineScheduler::compact() {
    if (!dirty_ || running_ > 0) return;
    for (auto& e : entries_)
        if (e.stopped && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
    dirty_ = false;
}

size_t RoutineScheduler::count() const {
    size_t c = 0;
    for (auto& e : entries_)
        if (!e.stopped) ++c;
    return c;
}

// nextId_ is not reset, so old handles cannot match routines started later.
void RoutineScheduler::clear() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
    dirty_ = false;
}

}  // namespace nitro
