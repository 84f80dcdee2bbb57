#pragma once
// Timed calls by method name (and delayed destruction), on scaled time.

#include <cstdint>
#include <string_view>
#include <vector>

#include "scene/Ref.h"

namespace nitro {

class Component;
class Object;
struct MethodInfo;

class TimedCalls {
  public:
    TimedCalls() { heap_.reserve(64); }  // room for a scene's timers from the first call
    void invoke(Component& owner, const MethodInfo& method, double at, float period);
    void destroyLater(Object& target, bool isGameObject, double at);
    void cancel(const Component& owner);
    void cancel(const Component& owner, std::string_view method);
    bool isInvoking(const Component& owner, std::string_view method) const;
    bool isInvoking(const Component& owner) const;
    // Runs everything due at `now` (scaled time), in time order, then scheduling order.
    void run(double now);
    size_t pending() const;
    void clear();

  private:
    struct Entry {
        double at;
        uint64_t seq;
        float period;  // < 0: once
        Ref<Component> owner;
        const MethodInfo* method;
        Ref<Object> target;  // delayed destruction
        bool isGameObject;
        bool cancelled;
    };
    static bool later(const Entry& a, const Entry& b) {
        return a.at > b.at || (a.at == b.at && a.seq > b.seq);
    }
    void push(Entry e);
    std::vector<Entry> heap_;
    uint64_t seq_ = 0;
};

}  // namespace nitro
