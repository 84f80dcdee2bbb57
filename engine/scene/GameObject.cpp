/*
 * Maintains an object's component list and active flag and reports changes to its scene. While
 * building_ is set, these calls alter only the object itself; afterwards they also notify the
 * scene. Messages are dispatched by name through each component's type info.
 */
#include "scene/GameObject.h"

#include "core/Log.h"
#include "scene/Engine.h"
#include "scene/Scene.h"

namespace nitro {

GameObject::GameObject(Scene& scene, std::string name) : name_(std::move(name)), scene_(&scene) {}

GameObject::~GameObject() {
    // Components go in reverse order of addition; the transform (first) goes last.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!building_) scene_->refreshActive(*this);
}

void GameObject::onParentChanged() {
    if (!building_ && !dying_) scene_->refreshActive(*this);
}

Component* GameObject::addComponent(const TypeInfo& type) {
    NITRO_ASSERT(type.create, "type " + type.name + " cannot be added as a component");
    return attach(type, type.create());
}

Component* GameObject::attach(const TypeInfo& type, Component* c) {
    // Owner, type and hooks are filled in before componentAdded, so the scene receives a component
    // that is already linked. The list takes ownership of c.
    c->gameObject_ = this;
    c->type_ = &type;
    c->hooks_ = type.hooks;
    components_.emplace_back(c);
    if (!building_) scene_->componentAdded(*c);
    return c;
}

bool GameObject::sendMessage(std::string_view method, const MethodArg& arg, bool requireReceiver) {
    bool found = false;
    // Uses an index and rereads the size on each pass, because a called method may add components
    // and growing the vector would invalidate iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        const TypeInfo* t = c->typeInfo();
        const MethodInfo* m = t ? t->method(method) : nullptr;
        if (!m) continue;
        // Set before the call, so a receiver that rejects the argument still counts as found.
        found = true;
        if (!m->call(c, *m, arg))
            Log::warning("message " + std::string(method) + " to \"" + name_ +
                         "\": wrong argument");
    }
    if (!found && requireReceiver)
        Log::error("message " + std::string(method) + " to \"" + name_ + "\" has no receiver");
    return found;
}

GameObject* GameObject::find(std::string_view name) { return Engine::current().scene().find(name); }
GameObject* GameObject::findWithTag(std::string_view tag) {
    return Engine::current().scene().findWithTag(tag);
}
std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    return Engine::current().scene().findGameObjectsWithTag(tag);
}

}  // namespace nitro
