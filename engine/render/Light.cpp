/*
 * Keeps a process-wide list of enabled lights, from which brightest() picks the strongest one
 * belonging to the current engine. registered_ mirrors membership of that list, so repeated enable
 * calls add no second entry. The destructor removes a light that is still listed, which would
 * otherwise leave a dangling pointer behind.
 */
#include "render/Light.h"

#include <algorithm>

#include "scene/Engine.h"
#include "scene/GameObject.h"

namespace nitro {

namespace {
std::vector<Light*>& enabledLights() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

void Light::describe(Describe<Light>& d) {
    d.field("color", &Light::color).field("intensity", &Light::intensity);
}

Light::~Light() {
    if (registered_) std::erase(enabledLights(), this);
}

void Light::onEnable() {
    if (!registered_) enabledLights().push_back(this);
    registered_ = true;
}

void Light::onDisable() {
    if (registered_) std::erase(enabledLights(), this);
    registered_ = false;
}

Light* Light::brightest() {
    if (!Engine::exists()) return nullptr;
    Engine* e = &Engine::current();
    Light* best = nullptr;
    // The comparison is strict, so of two equally intense lights the one enabled earlier wins.
    for (Light* l : enabledLights())
        if (&l->gameObject().scene().engine() == e && (!best || l->intensity > best->intensity))
            best = l;
    return best;
}

}  // namespace nitro
