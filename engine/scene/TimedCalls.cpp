/*
 * Keeps method calls and delayed destructions in one min-heap ordered by due time. Scheduling
 * pushes an entry, cancelling only marks it, and run pops what is due, skipping marked entries and
 * those whose owner or target is gone. An entry with a null method is a destruction; the others
 * are calls.
 */
#include "scene/TimedCalls.h"

#include <algorithm>

#include "core/Log.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Scene.h"
#include "scene/TypeRegistry.h"

namespace nitro {

// The sequence number set here breaks ties, so entries due at the same time run in the order they
// were pushed.
void TimedCalls::push(Entry e) {
    e.seq = ++seq_;
    heap_.push_back(std::move(e));
    std::push_heap(heap_.begin(), heap_.end(), later);
}

void TimedCalls::invoke(Component& owner, const MethodInfo& method, double at, float period) {
    push({at, 0, period, Ref<Component>(&owner), &method, {}, false, false});
}

void TimedCalls::destroyLater(Object& target, bool isGameObject, double at) {
    push({at, 0, -1.0f, {}, nullptr, Ref<Object>(&target), isGameObject, false});
}

// Marking leaves the heap order intact; the entry is dropped when it comes due. Delayed
// destructions have no method, so they are not affected.
void TimedCalls::cancel(const Component& owner) {
    for (auto& e : heap_)
        if (e.method && e.owner.get() == &owner) e.cancelled = true;
}

void TimedCalls::cancel(const Component& owner, std::string_view method) {
    for (auto& e : heap_)
        if (e.method && e.owner.get() == &owner && e.method->name == method) e.cancelled = true;
}

bool TimedCalls::isInvoking(const Component& owner, std::string_view method) const {
    for (auto& e : heap_)
        if (!e.cancelled && e.method && e.owner.get() == &owner && e.method->name == method)
            return true;
    return false;
}

bool TimedCalls::isInvoking(const Component& owner) const {
    for (auto& e : heap_)
        if (!e.cancelled && e.method && e.owner.get() == &owner) return true;
    return false;
}

void TimedCalls::run(double now) {
    // A small tolerance: times are sums of float frame times.
    while (!heap_.empty() && heap_.front().at <= now + 1e-6) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        // The entry leaves the heap before anything runs, because the called method may schedule
        // more and so move the heap's storage.
        Entry e = std::move(heap_.back());
        heap_.pop_back();
        if (e.cancelled) continue;
        if (!e.method) {
            if (Object* t = e.target.get()) {
                Scene& scene = e.isGameObject ? static_cast<GameObject*>(t)->scene()
                                              : static_cast<Component*>(t)->gameObject().scene();
                if (e.isGameObject)
                    scene.destroy(*static_cast<GameObject*>(t));
                else
                    scene.destroy(*static_cast<Component*>(t));
            }
            continue;
        }
        Component* owner = e.owner.get();
        if (!owner || owner->isDestroyRequested()) continue;  // dies with its object
        // The repeat is queued before the call so that the method can cancel it. It counts from
        // the due time, not from now: due at 1.0 with period 0.5, a run at 2.1 calls at 1.0, 1.5
        // and 2.0 and leaves 2.5 queued. The 1e-4 floor keeps a zero period from looping forever
        // here.
        if (e.period >= 0) {
            Entry next = e;
            next.at = e.at + std::max(e.period, 1e-4f);
            push(std::move(next));
        }
        if (!e.method->call(owner, *e.method, MethodArg{}))
            Log::warning("timed call " + e.method->name + " on " + owner->name() +
                         " needs an argument");
    }
}

size_t TimedCalls::pending() const {
    size_t n = 0;
    for (auto& e : heap_)
        if (!e.cancelled) ++n;
    return n;
}

void TimedCalls::clear() { heap_.clear(); }

}  // namespace nitro
