#pragma once
// Stepwise routines as C++20 coroutines:
//
//   Routine LoadingSpin::loadLater() {
//       co_await waitSeconds(1);
//       SceneManager::loadSceneAsync(levelSelection::levelName);
//   }
//   ... startRoutine(loadLater());
//
// A started routine runs at once up to its first wait. Waits for seconds use scaled time;
// realtime waits use unscaled time; nextFrame resumes in the next frame's routine step;
// endOfFrame resumes after this frame is rendered. A routine stops when its owner's object
// is destroyed or deactivated, or when it is stopped by handle.

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser build's standard library (libc++ 14) still keeps coroutines as an experiment.
#include <experimental/coroutine>
#endif
#include <cstdint>
#include <functional>
#include <vector>

#include "scene/Ref.h"

namespace nitro {

#if __has_include(<coroutine>)
namespace coro = std;
#else
namespace coro = std::experimental;
#endif

class Component;

struct RoutineWait {
    enum class Kind { None, Seconds, Realtime, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    double until = 0;
    uint64_t frame = 0;
    std::function<bool()> predicate;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

  private:
    uint64_t id_ = 0;
};

namespace detail {
struct RoutineAwait {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

detail::RoutineAwait waitSeconds(float seconds);
detail::RoutineAwait waitSecondsRealtime(float seconds);
detail::RoutineAwait nextFrame();
detail::RoutineAwait endOfFrame();
detail::RoutineAwait waitUntil(std::function<bool()> predicate);

class RoutineScheduler {
  public:
    ~RoutineScheduler();
    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Component& owner);
    // Resumes the routines whose wait is over (all waits but end-of-frame).
    void runFrame();
    void runEndOfFrame();
    size_t count() const;
    void clear();

  private:
    struct Entry {
        Routine::Handle handle;
        Ref<Component> owner;
        uint64_t id;
        bool stopped;
    };
    void resume(Entry& e);
    void compact();
    std::vector<Entry> entries_;
    uint64_t nextId_ = 0;
    int running_ = 0;
    bool dirty_ = false;
};

}  // namespace nitro
