/*
 * Reports hooks with their frame number and, from start, sets up optional repeated spawning and
 * delayed destruction. The repeating call uses the method name given in describe, so the two
 * strings must stay the same.
 */
#include "scene/LifecycleLogger.h"

#include "core/Log.h"
#include "core/Text.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"

namespace nitro {

void LifecycleLogger::describe(Describe<LifecycleLogger>& d) {
    d.field("label", &LifecycleLogger::label)
        .field("spawn", &LifecycleLogger::spawn)
        .field("spawnEvery", &LifecycleLogger::spawnEvery)
        .field("destroyAfter", &LifecycleLogger::destroyAfter)
        .field("logEveryFrame", &LifecycleLogger::logEveryFrame)
        .method("Spawn", &LifecycleLogger::Spawn);
}

void LifecycleLogger::note(const char* hook) {
    Log::info(str(label.empty() ? name() : label, ": ", hook, " (frame ", Time::frameCount(), ")"));
}

void LifecycleLogger::awake() { note("awake"); }
void LifecycleLogger::onEnable() { note("onEnable"); }

void LifecycleLogger::start() {
    note("start");
    if (spawn) invokeRepeating("Spawn", spawnEvery, spawnEvery);
    // Zero passes this test and requests destruction with no delay; only negative values turn it
    // off.
    if (destroyAfter >= 0) destroy(gameObject(), destroyAfter);
}

void LifecycleLogger::update() {
    if (logEveryFrame) note("update");
}
void LifecycleLogger::lateUpdate() {
    if (logEveryFrame) note("lateUpdate");
}
void LifecycleLogger::onDisable() { note("onDisable"); }
void LifecycleLogger::onDestroy() { note("onDestroy"); }

void LifecycleLogger::Spawn() {
    if (!spawn) return;
    // Copies are spread along x at offsets -2, -1, 0, 1 and 2, then the sixth starts again at -2.
    Vec3 at = transform().position() + Vec3{static_cast<float>(spawned_ % 5) - 2.0f, 0, 0};
    GameObject* g = gameObject().scene().instantiate(*spawn, at, Quat::identity());
    // The counter rises only when a copy was made, so a null result leaves its place and number to
    // the next attempt.
    if (g) g->setName(str(spawn->rootName(), " ", ++spawned_));
}

}  // namespace nitro
