/*
 * Keeps a process-wide list of the enabled settings in the order they were enabled. Enabling
 * appends to it, disabling or destruction erases from it, and active() searches it from the back
 * for one in the current engine's scene.
 */
#include "render/RenderSettings.h"

#include <algorithm>
#include <vector>

#include "scene/Engine.h"
#include "scene/GameObject.h"

namespace nitro {

namespace {
std::vector<RenderSettings*>& enabledSettings() {
    static std::vector<RenderSettings*> list;
    return list;
}
}  // namespace

void RenderSettings::describe(Describe<RenderSettings>& d) {
    d.field("ambientLight", &RenderSettings::ambientLight)
        .field("fog", &RenderSettings::fog)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogMode", &RenderSettings::fogMode)
        .field("fogDensity", &RenderSettings::fogDensity)
        .field("fogStartDistance", &RenderSettings::fogStartDistance)
        .field("fogEndDistance", &RenderSettings::fogEndDistance)
        .field("skybox", &RenderSettings::skybox)
        .field("skyTopColor", &RenderSettings::skyTopColor)
        .field("skyHorizonColor", &RenderSettings::skyHorizonColor);
}

RenderSettings::~RenderSettings() {
    // Covers settings destroyed while still enabled: the list would otherwise keep a dangling
    // pointer for active() to follow.
    if (registered_) std::erase(enabledSettings(), this);
}

void RenderSettings::onEnable() {
    if (!registered_) enabledSettings().push_back(this);
    registered_ = true;
}

void RenderSettings::onDisable() {
    if (registered_) std::erase(enabledSettings(), this);
    registered_ = false;
}

RenderSettings* RenderSettings::active() {
    if (!Engine::exists()) return nullptr;
    Engine* e = &Engine::current();
    auto& list = enabledSettings();
    // With A enabled before B, B is returned; once B is disabled, A applies again. Settings of
    // other engines are passed over.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (&(*it)->gameObject().scene().engine() == e) return *it;
    return nullptr;
}

}  // namespace nitro
