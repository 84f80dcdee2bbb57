#pragma once
// For the physics modules (3D and 2D alike): hands the contact changes of a step (ContactSet)
// to the components that listen for them, after the step, in the set's order (exits first,
// then enters, in the order the colliders went live), each change to both sides, lo first.
//
// A side's hooks reach every component of its collider's object and, when it differs, of the
// object holding its rigid body, in component order. Components are gathered before the first
// call, so handlers may add, remove, enable and disable anything: the delivery re-checks both
// colliders before every call and stops a side's delivery when its object was deactivated.
//
// What is the solver's stays in the module, which passes itself as `Module`:
//
//   using Entry = ...;   // its record of a registered collider: `collider` (the component)
//                        // and `attached` (null, or the record of the rigid body holding it,
//                        // whose `rb` is that component)
//   static bool inPlay(const Entry& e);                 // its component is live
//   static constexpr ContactHooks<...> kContactHooks;   // its collider and collision types'
//   Entry* lookup(uint32_t slot, uint32_t serial);      // the record, or null if it went
//   void gatherPoints(const ContactSet::Event& ev, bool loSide, Entry& self, Entry& other);
//   void clearPoints();                                 // a change that carries no points
//   Collision collision(Entry& self, Entry& other);     // what self's collision hooks get
//
// gatherPoints runs for a solid pair's enter, clearPoints for every other change; a
// collision value is made for each collision hook called, after the points.

#include <cstdint>
#include <vector>

#include "core/ContactSet.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"

namespace nitro {

enum class ContactHook : uint8_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

// A module's contact hooks, by ContactHook: the Component::hooks() bit, the name failures are
// reported under, and the member that is called.
template <class ColliderT, class CollisionT>
struct ContactHooks {
    uint32_t bits[4];
    const char* names[4];
    void (Component::*trigger[2])(ColliderT& other);         // enter, exit
    void (Component::*collision[2])(CollisionT& collision);  // enter, exit
};

class ContactDispatcher {
  public:
    template <class Module>
    void dispatch(const ContactSet& contacts, Module& module) {
        for (const ContactSet::Event& ev : contacts.events()) {
            deliver(ev, true, module);
            deliver(ev, false, module);
        }
    }

  private:
    template <class Module>
    void deliver(const ContactSet::Event& ev, bool loSide, Module& module) {
        const uint32_t selfSlot = loSide ? ev.slotLo : ev.slotHi;
        const uint32_t selfSerial = loSide ? ev.lo : ev.hi;
        const uint32_t otherSlot = loSide ? ev.slotHi : ev.slotLo;
        const uint32_t otherSerial = loSide ? ev.hi : ev.lo;
        typename Module::Entry* self = nullptr;
        typename Module::Entry* other = nullptr;
        // Both sides still registered and in play (a handler may have ended either).
        auto live = [&] {
            self = module.lookup(selfSlot, selfSerial);
            other = module.lookup(otherSlot, otherSerial);
            return self && other && Module::inPlay(*self) && Module::inPlay(*other);
        };
        if (!live()) return;
        const bool enter = ev.change == ContactSet::Change::Enter;
        const ContactHook hook =
            ev.trigger ? (enter ? ContactHook::TriggerEnter : ContactHook::TriggerExit)
                       : (enter ? ContactHook::CollisionEnter : ContactHook::CollisionExit);
        const uint32_t bit = Module::kContactHooks.bits[static_cast<int>(hook)];
        if (!ev.trigger && enter)
            module.gatherPoints(ev, loSide, *self, *other);
        else
            module.clearPoints();
        GameObject* first = &self->collider->gameObject();
        GameObject* second = self->attached ? &self->attached->rb->gameObject() : nullptr;
        if (second == first) second = nullptr;
        Ref<GameObject> objects[2] = {first, second};
        for (Ref<GameObject>& ref : objects) {
            GameObject* g = ref.get();
            if (!g) continue;
            receivers_.clear();
            for (auto& comp : g->components())
                if (comp->hooks() & bit) receivers_.emplace_back(comp.get());
            for (Ref<Component>& r : receivers_) {
                Component* comp = r.get();
                if (!comp) continue;
                if (!ref || !ref->activeInHierarchy()) break;
                if (!live()) return;
                call(*comp, hook, *self, *other, module);
            }
        }
    }

    template <class Module>
    static void call(Component& c, ContactHook hook, typename Module::Entry& self,
                     typename Module::Entry& other, Module& module) {
        const auto& hooks = Module::kContactHooks;
        const int i = static_cast<int>(hook);
        if (i < 2) {
            auto member = hooks.trigger[i];
            auto& them = *other.collider;
            runHook(c, hooks.names[i], [&] { (c.*member)(them); });
        } else {
            auto member = hooks.collision[i - 2];
            auto col = module.collision(self, other);
            runHook(c, hooks.names[i], [&] { (c.*member)(col); });
        }
    }

    std::vector<Ref<Component>> receivers_;  // reused: steady steps allocate nothing
};

}  // namespace nitro
