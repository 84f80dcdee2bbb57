#pragma once
// A game object: name, tag, layer, active flag, transform, children and components. Nothing
// else lives here; everything an object does comes from its components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Transform.h"
#include "scene/TypeRegistry.h"

namespace nitro {

class Scene;
class Prefab;
struct CompiledObjects;

class GameObject final : public Object {
  public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_.assign(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string_view tag) { tag_.assign(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs onEnable/onDisable (and awake on first activation) across the hierarchy below.
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    // ---- components ----
    template <class T>
    T* addComponent() {
        return static_cast<T*>(addComponent(TypeRegistry::instance().typeOf<T>()));
    }
    Component* addComponent(const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, this object first; inactive objects are skipped unless includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&](const GameObject& g) {
            if (!found) found = g.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](const GameObject& g) {
            for (auto& c : g.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object, then its parents up to the root.
    template <class T>
    T* getComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInParent() const {
        std::vector<T*> out;
        for (Transform* t = transform_; t; t = t->parent())
            for (auto* c : t->gameObject().getComponents<T>()) out.push_back(c);
        return out;
    }

    // Calls the described method `method` on every component of this object that has one.
    // With requireReceiver, finding none is logged as an error. Returns whether one was found.
    bool sendMessage(std::string_view method, const MethodArg& arg = {},
                     bool requireReceiver = true);

    // Depth-first walk (this object first). `fn` returns false to stop.
    template <class Fn>
    bool visit(bool includeInactive, Fn&& fn) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!fn(*this)) return false;
        for (Transform* c : transform_->children())
            if (!c->gameObject().visit(includeInactive, fn)) return false;
        return true;
    }

    // Lookups in the current engine's scene (active objects only).
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

    // Where this object came from in scene or template data (for copies of live objects).
    const std::shared_ptr<const CompiledObjects>& source() const { return source_; }
    void setSource(std::shared_ptr<const CompiledObjects> source, int index) {
        source_ = std::move(source);
        sourceIndex_ = index;
    }
    int sourceIndex() const { return sourceIndex_; }
    bool persistent() const { return persistent_; }

  private:
    friend class Scene;
    friend class Transform;
    friend class Prefab;
    friend class Component;
    friend class ObjectPool;
    GameObject(Scene& scene, std::string name);
    void onParentChanged();
    // Adds a component just made of `type` (as addComponent does).
    Component* attach(const TypeInfo& type, Component* c);
    void refreshActiveState();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true when the object joins the live scene
    bool persistent_ = false;
    bool building_ = true;  // fields are still being set from data; no hooks yet
    bool dying_ = false;
    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const CompiledObjects> source_;
    int sourceIndex_ = -1;
    size_t sceneIndex_ = 0;
    GameObject* nextKept_ = nullptr;  // the next object in an ObjectPool list
};

template <class T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}

}  // namespace nitro
