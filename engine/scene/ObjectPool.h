#pragma once
// Objects and components of template copies kept after they were destroyed, so that the next
// copies of the same templates reuse their memory instead of allocating new.
//
// Parts are kept one by one, each under the place it has in its template (object `index`,
// component `slot`), so a copy whose parts went separately (a coin picked out of a group, a
// collider destroyed on its own, a child moved elsewhere) is kept as well as a whole one. The
// next copy takes the parts kept of its own template; where there are none (more copies of it
// at once than ever before) it takes an object, or a component's memory of the same type, kept
// of another template, and makes new only what no template left.
//
// A destroyed part goes through everything a deleted one does, in the same order: hooks,
// handles (refs to it test false), components' destructors (they leave the render, physics and
// audio systems). Only the memory stays: the game objects and transforms with their lists, and
// the components' storage. A reused part is rebuilt from its template as a fresh one is, field
// by field, so game code cannot tell the two apart. Objects that no template made (scene
// objects, objects made by code) and components a template did not give are deleted.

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
    ObjectPool() = default;
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Removes the torn-down hierarchy of `root` (hooks run, detached from its parent) from the
    // scene as deleting it would, keeping every part a template made.
    void retire(Scene& scene, GameObject& root);
    // Ends component `c` of `object` (torn down: hooks run, out of the scene's lists) and
    // removes it from the object, keeping its memory when a template gave it.
    void retireComponent(GameObject& object, Component& c);

    // The list in which the instancer notes the objects of a copy of `source` it builds (one
    // per template, so building a copy allocates none once it has grown).
    std::vector<GameObject*>& madeList(const std::shared_ptr<const CompiledObjects>& source);
    // A kept object `index` of `source`, back in the scene as Scene::newObject makes one, or
    // null when none is kept.
    GameObject* revive(Scene& scene, const CompiledObjects& source, int index,
                       const std::string& name, Transform* parent);
    // Component `slot` (of object `index`'s definition) of `object`, made again in kept memory
    // as GameObject::addComponent adds one, or null when none is kept.
    Component* reviveComponent(GameObject& object, const CompiledObjects& source, int index,
                               size_t slot, const TypeInfo& type);

    // Objects kept, and components kept (objects' transforms not counted).
    size_t keptCount() const;
    size_t keptComponentCount() const;
    // Frees every kept part.
    void clear();

  private:
    struct Kind {
        std::shared_ptr<const CompiledObjects> source;
        std::vector<size_t> firstComponent;  // per object, and one past the last
        std::vector<size_t> childCount;      // per object
        // Kept objects per object index and kept memory per component slot, each a list linked
        // through the kept things themselves (GameObject::nextKept_, the first bytes of the
        // memory), so keeping allocates nothing however many there are.
        std::vector<GameObject*> objects;
        std::vector<void*> memory;
        std::vector<GameObject*> made;
    };
    Kind& kindOf(const std::shared_ptr<const CompiledObjects>& source);
    Kind* find(const CompiledObjects& source);
    GameObject* takeAnyObject(size_t children, size_t components);
    void* takeAnyMemory(const TypeInfo& type);
    // Kind and slot (of Kind::memory) a component of `object` came from, or null.
    Kind* slotOf(const GameObject& object, size_t position, size_t& slot);
    void retireObject(Scene& scene, GameObject& object);

    std::unordered_map<const CompiledObjects*, Kind> kinds_;
};

}  // namespace nitro
