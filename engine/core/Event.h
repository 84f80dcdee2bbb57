#pragma once
// A multicast event. Handlers run synchronously in subscription order. A handler added during
// a raise first runs at the next raise; a handler removed during a raise is not called if it
// has not run yet. Raising with no subscriber does nothing.

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace nitro {

// Empty arguments of sender-and-arguments notifications.
struct EventArgs {
    static const EventArgs& empty() {
        static const EventArgs e;
        return e;
    }
};

template <class... Args>
class Event {
  public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T>
    void subscribe(T* target, void (T::*method)(Args...)) {
        auto hp = std::make_unique<Handler>();
        Handler& h = *hp;
        h.target = target;
        static_assert(sizeof(method) <= sizeof(h.key));
        std::memcpy(h.key, &method, sizeof(method));
        h.keySize = sizeof(method);
        h.call = [](const Handler& self, Args... args) {
            void (T::*m)(Args...);
            std::memcpy(&m, self.key, sizeof(m));
            (static_cast<T*>(self.target)->*m)(std::forward<Args>(args)...);
        };
        handlers_.push_back(std::move(hp));
    }

    template <class T>
    void unsubscribe(T* target, void (T::*method)(Args...)) {
        for (auto& hp : handlers_) {
            Handler& h = *hp;
            if (h.removed || h.target != target || h.keySize != sizeof(method)) continue;
            if (std::memcmp(h.key, &method, sizeof(method)) == 0) {
                markRemoved(h);
                return;
            }
        }
    }

    // Subscribes a callable; the returned id unsubscribes it.
    int subscribe(std::function<void(Args...)> fn) {
        auto hp = std::make_unique<Handler>();
        hp->fn = std::move(fn);
        int id = hp->id = ++nextId_;
        hp->call = [](const Handler& self, Args... args) { self.fn(std::forward<Args>(args)...); };
        handlers_.push_back(std::move(hp));
        return id;
    }

    void unsubscribe(int id) {
        for (auto& h : handlers_)
            if (!h->removed && h->id == id && id != 0) {
                markRemoved(*h);
                return;
            }
    }

    void raise(Args... args) {
        ++depth_;
        size_t n = handlers_.size();
        for (size_t i = 0; i < n; ++i) {
            Handler& h = *handlers_[i];  // stable: handlers are never moved during a raise
            if (h.removed) continue;
            h.call(h, args...);
        }
        if (--depth_ == 0 && dirty_) compact();
    }

    bool hasSubscribers() const { return count() > 0; }
    size_t count() const {
        size_t c = 0;
        for (auto& h : handlers_)
            if (!h->removed) ++c;
        return c;
    }
    void clear() {
        // Marks first and compacts once: compacting inside the loop would pull the list
        // out from under it.
        for (auto& h : handlers_) h->removed = true;
        dirty_ = true;
        if (depth_ == 0) compact();
    }

  private:
    struct Handler {
        void* target = nullptr;
        alignas(std::max_align_t) unsigned char key[16] = {};
        size_t keySize = 0;
        int id = 0;
        bool removed = false;
        std::function<void(Args...)> fn;
        void (*call)(const Handler&, Args...) = nullptr;
    };

    void markRemoved(Handler& h) {
        h.removed = true;
        dirty_ = true;
        if (depth_ == 0) compact();
    }
    void compact() {
        std::erase_if(handlers_, [](const std::unique_ptr<Handler>& h) { return h->removed; });
        dirty_ = false;
    }

    std::vector<std::unique_ptr<Handler>> handlers_;
    int depth_ = 0;
    bool dirty_ = false;
    int nextId_ = 0;
};

// The shape of the game's sender-and-arguments notifications.
using EventHandler = Event<const void*, const EventArgs&>;

}  // namespace nitro
