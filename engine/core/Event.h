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
        std::unique_ptr<Handler> hp = newHandler();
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

    // Makes one more subscription ready, so that the next subscriber beyond those there are now
    // allocates nothing.
    void keepOneReady() {
        spare_.push_back(std::make_unique<Handler>());
        handlers_.reserve(handlers_.size() + spare_.size());
    }

    // Subscribes a callable; the returned id unsubscribes it.
    int subscribe(std::function<void(Args...)> fn) {
        std::unique_ptr<Handler> hp = newHandler();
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
    // Removed handlers are kept for later subscriptions, so that objects which subscribe while
    // enabled and unsubscribe when disabled allocate nothing once the lists have grown.
    std::unique_ptr<Handler> newHandler() {
        if (spare_.empty()) return std::make_unique<Handler>();
        std::unique_ptr<Handler> h = std::move(spare_.back());
        spare_.pop_back();
        *h = Handler{};
        return h;
    }
    void compact() {
        for (auto& h : handlers_)
            if (h->removed) {
                h->fn = nullptr;  // let go of what the callable holds now
                spare_.push_back(std::move(h));
            }
        std::erase_if(handlers_, [](const std::unique_ptr<Handler>& h) { return !h; });
        dirty_ = false;
    }

    std::vector<std::unique_ptr<Handler>> handlers_;
    std::vector<std::unique_ptr<Handler>> spare_;
    int depth_ = 0;
    bool dirty_ = false;
    int nextId_ = 0;
};

// The shape of the game's sender-and-arguments notifications.
using EventHandler = Event<const void*, const EventArgs&>;

}  // namespace nitro
