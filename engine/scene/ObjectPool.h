#pragma once
// Copies of templates kept after they were destroyed, so that the next copy of the same
// template reuses their objects and their memory instead of allocating new ones.
//
// A destroyed copy goes through everything a deleted one does, in the same order: hooks,
// handles (refs to it test false), components' destructors (they leave the render, physics and
// audio systems). Only the memory stays: the game objects and transforms with their lists, and
// the components' storage. A reused copy is rebuilt from its template as a fresh one is, field
// by field, so game code cannot tell the two apart. A copy whose hierarchy or components game
// code changed (an object added, moved or removed, a component added or removed) is not kept.

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace nitro {

class Component;
class GameObject;
class Scene;
class Transform;
struct CompiledObjects;
struct TypeInfo;

class ObjectPool {
  public:
    // One kept copy: its objects in template order and the memory of their components.
    struct Spare {
        std::vector<std::unique_ptr<GameObject>> objects;
        std::vector<void*> memory;
        std::vector<GameObject*> made;  // for the instancer while it rebuilds the copy
    };

    ObjectPool() = default;
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Keeps the hierarchy of `root` (torn down: hooks run, detached from its parent) when it is
    // still an unchanged copy of a whole template, leaving the scene's slots of its objects
    // empty as deleting them would. False: not a copy that can be kept; nothing was done.
    bool keep(Scene& scene, GameObject& root);
    // A kept copy of the template compiled as `source`, or null. The caller revives every object
    // (in template order) and then every component of it before the pool is used again.
    Spare* take(const CompiledObjects* source);
    // Object `index` of a taken copy, back in the scene as Scene::newObject makes one.
    GameObject* revive(Scene& scene, Spare& spare, int index, const std::string& name,
                       Transform* parent);
    // Component `slot` (of Spare::memory) of a revived object, made again in the memory it had,
    // as GameObject::addComponent adds one.
    Component* reviveComponent(Spare& spare, GameObject& object, const TypeInfo& type, size_t slot);
    // Where the components of object `index` start in Spare::memory.
    size_t firstComponent(const CompiledObjects* source, int index) const;

    size_t keptCount() const;
    // Frees every kept copy.
    void clear();

  private:
    struct Kind {
        std::shared_ptr<const CompiledObjects> source;
        std::vector<size_t> firstComponent;  // per object, and one past the last
        std::vector<Spare> spares;           // [0, kept) hold copies, the rest are empty shells
        size_t kept = 0;
    };
    bool unchanged(const GameObject& root, const CompiledObjects& source) const;
    void retire(Scene& scene, GameObject& object, Kind& kind, Spare& spare);

    std::unordered_map<const CompiledObjects*, Kind> kinds_;
};

}  // namespace nitro
