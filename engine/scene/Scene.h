#pragma once
// The scene: owns every game object, keeps one list per per-frame hook, runs the lifecycle,
// and destroys objects at the end of the frame.
//
// Creating during a frame takes effect for the next phase of the frame: a new behaviour gets
// start before the next fixed-step, update or late-update phase, and only then joins that
// phase. Destroying is deferred to the end of the frame; destroyImmediate is explicit.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"
#include "scene/GameObject.h"
#include "scene/ObjectPool.h"
#include "scene/Ref.h"

namespace nitro {

class Engine;
class Prefab;
struct CompiledObjects;
struct InterfaceEvent;

class Scene {
  public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }

    // A new, empty, active object (at the root, or under `parent`).
    GameObject* createObject(std::string name = "GameObject", Transform* parent = nullptr);
    // A copy of a template. Without a position and rotation it keeps the template's own.
    GameObject* instantiate(const Prefab& prefab, std::optional<Vec3> position = std::nullopt,
                            std::optional<Quat> rotation = std::nullopt,
                            Transform* parent = nullptr);
    // A copy of a live object that was made from scene or template data.
    GameObject* instantiate(GameObject& original, Vec3 position, Quat rotation);

    // Builds the memory of `copies` more copies of a template ahead, into the pool, so that a
    // spawner with that many copies live at once allocates nothing for them. One copy is built
    // a frame, at the frame's end; it never goes live (no hook runs). A scene load drops
    // what is still to build.
    void keepReady(std::shared_ptr<const Prefab> prefab, size_t copies);
    size_t copiesToKeepReady() const;

    void destroy(GameObject& object, float delay = 0);
    void destroy(Component& component, float delay = 0);
    void destroyImmediate(GameObject& object);
    void destroyImmediate(Component& component);
    void dontDestroyOnLoad(GameObject& object);

    // First active object with that name (a path "a/b" walks from a root object).
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_)
            if (o && (includeInactive || o->activeInHierarchy()))
                if (T* c = o->getComponent<T>()) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (o && (includeInactive || o->activeInHierarchy()))
                for (T* c : o->getComponents<T>()) out.push_back(c);
        return out;
    }
    std::vector<GameObject*> rootObjects() const;
    size_t objectCount() const { return liveObjects_; }
    // Objects this scene has made so far, gone ones included (with objectCount, tells a frame
    // that made or removed objects from one that did not).
    uint64_t objectsMade() const { return objectsMade_; }

    // ---- frame phases (the engine calls these) ----
    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void dispatchInterfaceEvent(const InterfaceEvent& e);
    void processDestroyQueue();
    // The next copy asked for by keepReady, built (never live) for keep(), or null when none is
    // still to build.
    GameObject* buildNextAhead();
    // Destroys every object not kept across loads.
    void unloadNonPersistent();

    // ---- used by scene loading ----
    GameObject* newObject(std::string name, Transform* parent);  // built, not yet live
    void goLive(GameObject& root);  // awake/onEnable down the hierarchy
    void setSceneSource(std::shared_ptr<const CompiledObjects> source,
                        const std::vector<GameObject*>& made);
    GameObject* sceneObjectFor(int sourceIndex) const;
    const std::shared_ptr<const CompiledObjects>& sceneSource() const { return sceneSource_; }
    // Destroyed copies of templates kept for the next copies of the same templates.
    ObjectPool& pool() { return pool_; }
    // Tears an object down without running hooks (for abandoned loads and dry runs).
    void discard(GameObject& object);
    // Puts a built copy of a template that never went live into the pool (no hook runs).
    void keep(GameObject& object);

    // ---- lifecycle internals (GameObject and Component call these) ----
    void refreshActive(GameObject& object);
    void componentEnabledChanged(Component& c);
    void componentAdded(Component& c);

  private:
    friend class ObjectPool;
    enum ListId { kUpdateList, kLateList, kFixedList, kEventList, kListCount };
    void makeLive(Component& c);
    void makeDead(Component& c, bool stopRoutines);
    void registerLists(Component& c);
    void unregisterLists(Component& c);
    void teardown(GameObject& object);
    void teardownComponent(Component& c);
    void freeObjectTree(GameObject& object);
    // discard and keep: the tree leaves the scene, freed or into the pool, and no hook runs.
    void removeWithoutHooks(GameObject& object, bool keepParts);
    void markDestroyRequested(GameObject& object);
    template <class Fn>
    void runList(ListId id, Fn&& fn);

    Engine& engine_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t liveObjects_ = 0;
    uint64_t objectsMade_ = 0;
    bool objectsDirty_ = false;
    std::vector<Component*> lists_[kListCount];
    bool listDirty_[kListCount] = {};
    int iterating_[kListCount] = {};
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Ref<GameObject>> spareObjects_;  // processDestroyQueue's emptied lists
    std::vector<Ref<Component>> spareComponents_;
    std::shared_ptr<const CompiledObjects> sceneSource_;
    std::vector<Ref<GameObject>> sceneMade_;
    ObjectPool pool_;
    struct ToKeepReady {
        std::shared_ptr<const Prefab> prefab;
        size_t copies;
    };
    std::vector<ToKeepReady> toKeepReady_;
    // Stacks of lists that nested walks copy (children, a hierarchy), so walks allocate nothing
    // once they have grown.
    std::vector<Transform*> childScratch_;
    std::vector<GameObject*> treeScratch_;
};

}  // namespace nitro
