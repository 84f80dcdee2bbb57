/*
 * Connects a component to the systems that act for it. Timed calls and routines go through the
 * owning game object to its scene and on to the engine's timers or routines, so the component
 * itself keeps no record of what is pending. Methods given by name are resolved through the
 * component's type description first. Nearly everything here dereferences gameObject_ unchecked,
 * so the component must already belong to an object.
 */
#include "scene/Component.h"

#include "core/Log.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Scene.h"
#include "scene/Time.h"
#include "scene/TypeRegistry.h"

namespace nitro {

void reportHookFailure(const Component& c, const char* hook, const char* what) {
    Log::error(std::string(hook) + " of " + (c.typeInfo() ? c.typeInfo()->name : "?") + " on \"" +
               c.name() + "\" failed: " + what);
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }

// The flag is stored in any case, but the scene hears only of a real change, and not while the
// object is being built or is dying. live_ is not touched here, so enabled() and
// isActiveAndEnabled() can differ.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_ && !gameObject_->building_ && !gameObject_->dying_)
        gameObject_->scene().componentEnabledChanged(*this);
}

// Logs and returns null when the type or the method is missing; the callers then schedule nothing.
static const MethodInfo* lookup(const Component& c, std::string_view method) {
    const TypeInfo* t = c.typeInfo();
    const MethodInfo* m = t ? t->method(method) : nullptr;
    if (!m)
        Log::error("no method " + std::string(method) + " on " + (t ? t->name : std::string("?")) +
                   " of \"" + c.name() + "\"");
    return m;
}

// The due time is absolute: at time 12.5 a delay of 2 gives 14.5. The period of -1 stands where
// invokeRepeating passes its own.
void Component::invoke(std::string_view method, float delay) {
    if (const MethodInfo* m = lookup(*this, method))
        gameObject_->scene().engine().timers().invoke(*this, *m, Time::timeAsDouble() + delay,
                                                      -1.0f);
}

void Component::invokeRepeating(std::string_view method, float firstDelay, float period) {
    if (const MethodInfo* m = lookup(*this, method))
        gameObject_->scene().engine().timers().invoke(*this, *m, Time::timeAsDouble() + firstDelay,
                                                      period);
}

void Component::cancelInvoke() { gameObject_->scene().engine().timers().cancel(*this); }
void Component::cancelInvoke(std::string_view method) {
    gameObject_->scene().engine().timers().cancel(*this, method);
}
bool Component::isInvoking(std::string_view method) const {
    return gameObject_->scene().engine().timers().isInvoking(*this, method);
}
bool Component::isInvoking() const {
    return gameObject_->scene().engine().timers().isInvoking(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    return gameObject_->scene().engine().routines().start(*this, std::move(routine));
}
void Component::stopRoutine(const RoutineHandle& h) {
    gameObject_->scene().engine().routines().stop(h);
}
void Component::stopAllRoutines() { gameObject_->scene().engine().routines().stopAll(*this); }

// Searches without lookup(), so a missing method gives false and no log entry. Otherwise the
// result is whatever the method's call returns.
bool Component::callMethod(std::string_view method, const MethodArg& arg) {
    const TypeInfo* t = typeInfo();
    const MethodInfo* m = t ? t->method(method) : nullptr;
    if (!m) return false;
    return m->call(this, *m, arg);
}

}  // namespace nitro
