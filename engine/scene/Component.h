#pragma once
// Components and behaviours: the parts attached to a game object.
//
// A component overrides only the lifecycle hooks it needs; the scene calls each hook only on
// the components whose type overrides it (see HookMask), so idle objects cost nothing.
//
// Order of the hooks for one component:
//   awake            once, when its object is first active (even if the component is disabled)
//   onEnable         each time it becomes enabled and active in the hierarchy
//   start            once, before its first fixed step, update or late update
//   fixedUpdate      every fixed step (0.02 s of scaled time)
//   update           every frame
//   lateUpdate       every frame, after all updates, routines and tweens
//   onDisable        each time it stops being enabled and active (also before destruction)
//   onDestroy        once, when it is destroyed (only if awake ran)
// Contact and visibility hooks reach every component of the object concerned, enabled or not,
// as long as the object is active.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/Event.h"
#include "scene/MethodArg.h"
#include "scene/Object.h"
#include "scene/Ref.h"

namespace nitro {

class GameObject;
class Transform;
class Collider;
class Collision;
class Collider2D;
class Collision2D;
struct InterfaceEvent;
struct TypeInfo;
class Routine;
class RoutineHandle;
class Prefab;
struct Vec3;
struct Quat;

enum Hook : uint32_t {
    kHookAwake = 1u << 0,
    kHookOnEnable = 1u << 1,
    kHookStart = 1u << 2,
    kHookUpdate = 1u << 3,
    kHookLateUpdate = 1u << 4,
    kHookFixedUpdate = 1u << 5,
    kHookOnDisable = 1u << 6,
    kHookOnDestroy = 1u << 7,
    kHookTriggerEnter = 1u << 8,
    kHookTriggerExit = 1u << 9,
    kHookCollisionEnter = 1u << 10,
    kHookCollisionExit = 1u << 11,
    kHookTriggerEnter2D = 1u << 12,
    kHookTriggerExit2D = 1u << 13,
    kHookCollisionEnter2D = 1u << 14,
    kHookCollisionExit2D = 1u << 15,
    kHookBecameVisible = 1u << 16,
    kHookBecameInvisible = 1u << 17,
    kHookInterfaceEvent = 1u << 18,
};

class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // The object's name (components share their object's name).
    const std::string& name() const;
    const std::string& tag() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    // ---- lifecycle hooks (override the ones you need; keep overrides public) ----
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}
    virtual void onCollisionEnter(Collision& collision) {}
    virtual void onCollisionExit(Collision& collision) {}
    virtual void onTriggerEnter2D(Collider2D& other) {}
    virtual void onTriggerExit2D(Collider2D& other) {}
    virtual void onCollisionEnter2D(Collision2D& collision) {}
    virtual void onCollisionExit2D(Collision2D& collision) {}
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}
    virtual void onInterfaceEvent(const InterfaceEvent& e) {}
    // Called on the components of a copy of a template built ahead for the scene's pool (never
    // live: no other hook runs on it): a component makes ready what going live will need
    // outside its own memory, such as subscriptions, so that a copy going live allocates nothing.
    virtual void keepReady() {}

    // ---- conveniences for behaviours ----
    template <class T>
    T* getComponent() const;

    // Timed calls by method name (the method must be described). They run on scaled time,
    // fire while this component is disabled and die with its object.
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float firstDelay, float period);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;
    bool isInvoking() const;

    // Stepwise routines; they stop when this component's object is destroyed or deactivated.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // Calls a described method of this component by name. Returns false if there is none.
    bool callMethod(std::string_view method, const MethodArg& arg = {});

    const TypeInfo* typeInfo() const { return type_; }
    uint32_t hooks() const { return hooks_; }
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }

  private:
    friend class GameObject;
    friend class Scene;
    friend class ObjectPool;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool live_ = false;  // onEnable has run without a matching onDisable
    bool awoken_ = false;
    bool started_ = false;
    bool pendingStart_ = false;
    int listIndex_[4] = {-1, -1, -1, -1};
};

// Runs one of c's hooks so that a failing behaviour never takes the frame down: an exception
// is logged once with the hook's name, the component's type and its object's name.
void reportHookFailure(const Component& c, const char* hook, const char* what);
template <class Fn>
void runHook(Component& c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        reportHookFailure(c, hook, e.what());
    }
}

// Game behaviours derive from Behaviour; it is a Component with nothing added, named for its
// role.
class Behaviour : public Component {};

// Which hooks a component type overrides, known at compile time.
template <class T>
constexpr uint32_t hookMaskOf() {
    uint32_t m = 0;
#define NITRO_HOOK_BIT(fn, bit) \
    if constexpr (!std::is_same_v<decltype(&T::fn), decltype(&Component::fn)>) m |= bit;
    NITRO_HOOK_BIT(awake, kHookAwake)
    NITRO_HOOK_BIT(onEnable, kHookOnEnable)
    NITRO_HOOK_BIT(start, kHookStart)
    NITRO_HOOK_BIT(update, kHookUpdate)
    NITRO_HOOK_BIT(lateUpdate, kHookLateUpdate)
    NITRO_HOOK_BIT(fixedUpdate, kHookFixedUpdate)
    NITRO_HOOK_BIT(onDisable, kHookOnDisable)
    NITRO_HOOK_BIT(onDestroy, kHookOnDestroy)
    NITRO_HOOK_BIT(onTriggerEnter, kHookTriggerEnter)
    NITRO_HOOK_BIT(onTriggerExit, kHookTriggerExit)
    NITRO_HOOK_BIT(onCollisionEnter, kHookCollisionEnter)
    NITRO_HOOK_BIT(onCollisionExit, kHookCollisionExit)
    NITRO_HOOK_BIT(onTriggerEnter2D, kHookTriggerEnter2D)
    NITRO_HOOK_BIT(onTriggerExit2D, kHookTriggerExit2D)
    NITRO_HOOK_BIT(onCollisionEnter2D, kHookCollisionEnter2D)
    NITRO_HOOK_BIT(onCollisionExit2D, kHookCollisionExit2D)
    NITRO_HOOK_BIT(onBecameVisible, kHookBecameVisible)
    NITRO_HOOK_BIT(onBecameInvisible, kHookBecameInvisible)
    NITRO_HOOK_BIT(onInterfaceEvent, kHookInterfaceEvent)
#undef NITRO_HOOK_BIT
    return m;
}

}  // namespace nitro
