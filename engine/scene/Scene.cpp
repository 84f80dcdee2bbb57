/*
 * Owns the game objects and takes their components through awake, onEnable, start, the per-frame
 * hooks, onDisable and onDestroy. refreshActive works out whether an object is active in its
 * hierarchy and calls makeLive or makeDead on its components; a newly live one queues for start
 * and joins the per-hook lists only once started. Destruction is normally a request that marks and
 * queues, followed by processDestroyQueue, which runs the hooks and retires the object to the
 * pool. Hooks can change the scene while a loop runs, so loops go by index, leaving a list only
 * blanks a slot, and the queues hold Refs that notice dead targets.
 */
#include "scene/Scene.h"

#include <algorithm>
#include <exception>

#include "core/Log.h"
#include "scene/Engine.h"
#include "scene/Prefab.h"
#include "scene/Time.h"

namespace nitro {

namespace {}  // namespace

Scene::Scene(Engine& engine) : engine_(engine) {
    // Room for a busy frame's starts and destructions from the first frame on (the queues go
    // round, so each needs it).
    constexpr size_t kQueueRoom = 64;
    for (auto* q : {&pendingStarts_, &destroyComponents_, &spareComponents_})
        q->reserve(kQueueRoom);
    for (auto* q : {&destroyObjects_, &spareObjects_}) q->reserve(kQueueRoom);
}

Scene::~Scene() {
    // Free everything without hooks: the engine is going away.
    for (auto& o : objects_)
        if (o) o->dying_ = true;
    // Starting at the roots is enough, since freeObjectTree takes the descendants along. It only
    // empties slots and never shrinks objects_, so this loop stays valid.
    for (auto& o : objects_)
        if (o && !o->transform().parent()) freeObjectTree(*o);
    objects_.clear();
}

// Builds the object with its transform but does not make it live; that is goLive's work.
// sceneIndex_ remembers the slot in objects_, so freeing needs no search.
GameObject* Scene::newObject(std::string name, Transform* parent) {
    auto* go = new GameObject(*this, std::move(name));
    auto* t = new Transform();
    t->gameObject_ = go;
    t->type_ = &TypeRegistry::instance().typeOf<Transform>();
    go->transform_ = t;
    go->components_.emplace_back(t);
    go->sceneIndex_ = objects_.size();
    objects_.emplace_back(go);
    ++liveObjects_;
    ++objectsMade_;
    if (parent) t->setParent(parent, false);
    return go;
}

GameObject* Scene::createObject(std::string name, Transform* parent) {
    GameObject* go = newObject(std::move(name), parent);
    goLive(*go);
    return go;
}

GameObject* Scene::instantiate(const Prefab& prefab, std::optional<Vec3> position,
                               std::optional<Quat> rotation, Transform* parent) {
    return prefab.instantiate(*this, position, rotation, parent);
}

// A copy is made from the data the original was built from, so an object without a source cannot
// be copied and gives null.
GameObject* Scene::instantiate(GameObject& original, Vec3 position, Quat rotation) {
    if (!original.source()) {
        Log::error("cannot copy \"" + original.name() +
                   "\": it was not made from scene or template data");
        return nullptr;
    }
    return Prefab::instantiateCopy(*this, original, position, rotation);
}

// The whole tree must lose its building_ mark before refreshActive runs, because an object still
// marked counts as inactive and would get no hooks.
void Scene::goLive(GameObject& root) {
    root.visit(true, [](const GameObject& g) {
        const_cast<GameObject&>(g).building_ = false;
        return true;
    });
    refreshActive(root);
}

// An object is active only if its own flag is set and its parent is active. A child with
// activeSelf_ true under an inactive parent is therefore inactive, but keeps its flag and returns
// with the parent.
void Scene::refreshActive(GameObject& g) {
    if (g.dying_) return;
    Transform* parent = g.transform().parent();
    bool want =
        !g.building_ && g.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (want != g.activeInHierarchy_) {
        g.activeInHierarchy_ = want;
        size_t n = g.components_.size();
        // Components that a hook adds are handled by componentAdded, so the loop stops at the old
        // count; the second test covers components removed meanwhile.
        for (size_t i = 0; i < n && i < g.components_.size(); ++i) {
            Component& c = *g.components_[i];
            if (want) {
                if (!g.activeInHierarchy_) break;  // a hook deactivated the object again
                makeLive(c);
            } else {
                makeDead(c, true);
                // Deactivating the object ends its routines, whereas disabling just a component,
                // through componentEnabledChanged, leaves them running.
                engine_.routines().stopAll(c);
            }
        }
    }
    // Children follow; copy the list, since hooks may re-parent.
    if (g.transform().childCount() == 0) return;
    // childScratch_ serves as a stack shared by the recursion. With three children copied at 0 to
    // 2, a child's own children go in from 3 and are cut off again before it returns. Indices are
    // used because growth may move the storage.
    const size_t base = childScratch_.size();
    const auto& children = g.transform().children();
    childScratch_.insert(childScratch_.end(), children.begin(), children.end());
    const size_t end = childScratch_.size();
    for (size_t i = base; i < end; ++i) {
        Transform* k = childScratch_[i];
        if (k->parent() == &g.transform()) refreshActive(k->gameObject());
    }
    childScratch_.resize(base);
}

// Awake runs once, on the first activation of the object, even if the component is disabled.
void Scene::makeLive(Component& c) {
    GameObject& g = *c.gameObject_;
    if (!c.awoken_) {
        c.awoken_ = true;
        if (c.hooks_ & kHookAwake) runHook(c, "awake", [&] { c.awake(); });
    }
    // Tested after awake, since that hook may itself disable the component, deactivate the object
    // or request destruction.
    if (!c.enabled_ || c.live_ || !g.activeInHierarchy_ || c.destroyRequested_) return;
    c.live_ = true;
    if (c.hooks_ & kHookOnEnable) runHook(c, "onEnable", [&] { c.onEnable(); });
    if (!c.live_) return;
    if (!c.started_) {
        // The flag prevents a second queue entry when a component is switched off and on again
        // before its start.
        if (!c.pendingStart_) {
            c.pendingStart_ = true;
            pendingStarts_.emplace_back(&c);
        }
    } else {
        registerLists(c);
    }
}

// live_ is cleared before the hook, so a nested call from onDisable returns at once and the hook
// runs once per live period.
void Scene::makeDead(Component& c, bool) {
    if (!c.live_) return;
    c.live_ = false;
    unregisterLists(c);
    if (c.hooks_ & kHookOnDisable) runHook(c, "onDisable", [&] { c.onDisable(); });
}

// The order of bits must match the ListId values, as k indexes both. An index of 0 or more means
// the component is already in that list.
void Scene::registerLists(Component& c) {
    static constexpr uint32_t bits[kListCount] = {kHookUpdate, kHookLateUpdate, kHookFixedUpdate,
                                                  kHookInterfaceEvent};
    for (int k = 0; k < kListCount; ++k) {
        if (!(c.hooks_ & bits[k]) || c.listIndex_[k] >= 0) continue;
        c.listIndex_[k] = static_cast<int>(lists_[k].size());
        lists_[k].push_back(&c);
    }
}

void Scene::unregisterLists(Component& c) {
    for (int k = 0; k < kListCount; ++k) {
        int idx = c.listIndex_[k];
        if (idx < 0) continue;
        // Blanking the slot keeps the other components' indices right and lets a runList loop in
        // progress simply skip it.
        lists_[k][idx] = nullptr;
        c.listIndex_[k] = -1;
        listDirty_[k] = true;
    }
}

// Closes gaps only when no pass over this list is under way: [A, null, C] becomes [A, C] and C's
// index goes from 2 to 1. Components joining during the pass are first called in the next one.
template <class Fn>
void Scene::runList(ListId id, Fn&& fn) {
    auto& list = lists_[id];
    if (listDirty_[id] && iterating_[id] == 0) {
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[r]->listIndex_[id] = static_cast<int>(w);
            list[w++] = list[r];
        }
        list.resize(w);
        listDirty_[id] = false;
    }
    ++iterating_[id];
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = list[i]) fn(*c);
    --iterating_[id];
}

void Scene::runStarts() {
    // The size is read on each turn, so components queued by a start hook are started in this same
    // pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Ref<Component> r = pendingStarts_[i];
        Component* c = r.get();
        if (!c) continue;
        c->pendingStart_ = false;
        // One disabled before its start leaves the queue here; makeLive queues it again when it is
        // next enabled.
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        if (c->hooks_ & kHookStart) runHook(*c, "start", [&] { c->start(); });
        if (r && c->live_) registerLists(*c);
    }
    pendingStarts_.clear();
}

// Starts run ahead of each of the three steps, so a component made live during update can have its
// start and first lateUpdate in the same frame.
void Scene::runFixedUpdate() {
    runStarts();
    runList(kFixedList, [](Component& c) { runHook(c, "fixedUpdate", [&] { c.fixedUpdate(); }); });
}

void Scene::runUpdate() {
    runStarts();
    runList(kUpdateList, [](Component& c) { runHook(c, "update", [&] { c.update(); }); });
}

void Scene::runLateUpdate() {
    runStarts();
    runList(kLateList, [](Component& c) { runHook(c, "lateUpdate", [&] { c.lateUpdate(); }); });
}

void Scene::dispatchInterfaceEvent(const InterfaceEvent& e) {
    runList(kEventList,
            [&](Component& c) { runHook(c, "onInterfaceEvent", [&] { c.onInterfaceEvent(e); }); });
}

void Scene::componentAdded(Component& c) {
    if (c.gameObject_->activeInHierarchy_) makeLive(c);
}

void Scene::componentEnabledChanged(Component& c) {
    if (c.enabled_) {
        if (c.gameObject_->activeInHierarchy_) makeLive(c);
    } else {
        makeDead(c, false);
    }
}

void Scene::markDestroyRequested(GameObject& g) {
    g.visit(true, [](const GameObject& o) {
        auto& m = const_cast<GameObject&>(o);
        m.destroyRequested_ = true;
        for (auto& c : m.components_) c->destroyRequested_ = true;
        return true;
    });
}

void Scene::destroy(GameObject& g, float delay) {
    if (g.dying_) return;
    if (delay > 0) {
        engine_.timers().destroyLater(g, true, Time::timeAsDouble() + delay);
        return;
    }
    // The flag alone is not proof of being queued, because descendants also get it from an
    // ancestor's request. The search runs only when the flag is set.
    if (g.destroyRequested_ && std::any_of(destroyObjects_.begin(), destroyObjects_.end(),
                                           [&](const Ref<GameObject>& r) { return r.get() == &g; }))
        return;
    markDestroyRequested(g);
    destroyObjects_.emplace_back(&g);
}

void Scene::destroy(Component& c, float delay) {
    if (&c == c.gameObject_->transform_) {
        Log::error("a transform cannot be destroyed; destroy its object instead");
        return;
    }
    if (delay > 0) {
        engine_.timers().destroyLater(c, false, Time::timeAsDouble() + delay);
        return;
    }
    if (c.destroyRequested_) return;
    c.destroyRequested_ = true;
    destroyComponents_.emplace_back(&c);
}

void Scene::destroyImmediate(GameObject& g) {
    if (g.dying_) return;
    teardown(g);
}

void Scene::destroyImmediate(Component& c) {
    if (&c == c.gameObject_->transform_) return;
    teardownComponent(c);
}

void Scene::dontDestroyOnLoad(GameObject& g) {
    // The mark goes on the root because unloadNonPersistent looks only at roots.
    g.transform().root().gameObject().persistent_ = true;
}

void Scene::teardown(GameObject& g) {
    if (g.dying_) return;
    markDestroyRequested(g);
    // onDisable across the hierarchy first, then onDestroy: as the object leaves.
    if (g.activeInHierarchy_) {
        // Clearing the object's own flag makes the whole tree inactive, so every onDisable comes
        // before the first onDestroy.
        g.activeSelf_ = false;
        refreshActive(g);
    }
    const size_t base = treeScratch_.size();
    g.visit(true, [&](const GameObject& o) {
        treeScratch_.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    const size_t end = treeScratch_.size();
    // All are marked before any onDestroy runs, so a hook that destroys an object of this tree
    // returns without effect.
    for (size_t k = base; k < end; ++k) treeScratch_[k]->dying_ = true;
    for (size_t k = base; k < end; ++k) {
        GameObject* o = treeScratch_[k];
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            makeDead(c, true);
            engine_.routines().stopAll(c);
            // Components that never awoke get no onDestroy, and clearing awoken_ afterwards
            // prevents a second call.
            if (c.awoken_ && (c.hooks_ & kHookOnDestroy))
                runHook(c, "onDestroy", [&] { c.onDestroy(); });
            c.awoken_ = false;
        }
    }
    treeScratch_.resize(base);
    g.transform().detachFromParent();
    pool_.retire(*this, g);
}

void Scene::discard(GameObject& g) { removeWithoutHooks(g, false); }

void Scene::keep(GameObject& g) { removeWithoutHooks(g, true); }

// Marking the tree as dying first hides it from the find functions and makes later destroy calls
// on it return early.
void Scene::removeWithoutHooks(GameObject& g, bool keepParts) {
    g.visit(true, [](const GameObject& o) {
        const_cast<GameObject&>(o).dying_ = true;
        return true;
    });
    g.transform().detachFromParent();
    if (keepParts)
        pool_.retire(*this, g);  // each object leaves its lists as it is kept
    else
        freeObjectTree(g);  // each object leaves its lists as it is freed
}

void Scene::keepReady(std::shared_ptr<const Prefab> prefab, size_t copies) {
    if (prefab && copies) toKeepReady_.push_back({std::move(prefab), copies});
}

size_t Scene::copiesToKeepReady() const {
    size_t n = 0;
    for (const ToKeepReady& k : toKeepReady_) n += k.copies;
    return n;
}

// Builds one copy per call. The prefab pointer is copied out first because erasing the entry, when
// its count falls from 1 to 0, invalidates next.
GameObject* Scene::buildNextAhead() {
    if (toKeepReady_.empty()) return nullptr;
    ToKeepReady& next = toKeepReady_.front();
    std::shared_ptr<const Prefab> prefab = next.prefab;
    if (--next.copies == 0) toKeepReady_.erase(toKeepReady_.begin());
    return prefab->buildSpare(*this);
}

// Children are freed before their parent. The slot in objects_ stays empty until
// processDestroyQueue closes the gaps, so the indices of other objects hold meanwhile.
void Scene::freeObjectTree(GameObject& g) {
    const size_t base = childScratch_.size();
    const auto& children = g.transform().children();
    childScratch_.insert(childScratch_.end(), children.begin(), children.end());
    const size_t end = childScratch_.size();
    for (size_t i = base; i < end; ++i) freeObjectTree(childScratch_[i]->gameObject());
    childScratch_.resize(base);
    for (auto& c : g.components_) unregisterLists(*c);
    size_t idx = g.sceneIndex_;
    if (idx < objects_.size() && objects_[idx].get() == &g) {
        // Detach children pointers first so the destructor sees a leaf.
        g.transform_->children_.clear();
        if (g.transform_->parent_) g.transform_->detachFromParent();
        objects_[idx].reset();
        --liveObjects_;
        objectsDirty_ = true;
    }
}

void Scene::teardownComponent(Component& c) {
    GameObject& g = *c.gameObject_;
    makeDead(c, true);
    engine_.routines().stopAll(c);
    if (c.awoken_ && (c.hooks_ & kHookOnDestroy)) runHook(c, "onDestroy", [&] { c.onDestroy(); });
    unregisterLists(c);
    pool_.retireComponent(g, c);
}

void Scene::processDestroyQueue() {
    // The queues and their spares go round, so destroying allocates no list once they have
    // grown; hooks that destroy more fill the queues again for the next round.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        std::vector<Ref<Component>> comps;
        // After the two swaps comps holds the queued entries and the queue holds the empty spare
        // storage, ready for requests made by hooks during this round.
        comps.swap(spareComponents_);
        comps.swap(destroyComponents_);
        for (auto& r : comps)
            if (Component* c = r.get()) teardownComponent(*c);
        comps.clear();
        spareComponents_.swap(comps);
        std::vector<Ref<GameObject>> objs;
        objs.swap(spareObjects_);
        objs.swap(destroyObjects_);
        for (auto& r : objs)
            if (GameObject* g = r.get()) teardown(*g);
        objs.clear();
        spareObjects_.swap(objs);
    }
    if (objectsDirty_) {
        size_t w = 0;
        for (size_t r = 0; r < objects_.size(); ++r) {
            if (!objects_[r]) continue;
            // The index is updated while slot r still holds the object. With slot 1 empty, the
            // object in slot 2 gets index 1 and then moves there.
            objects_[r]->sceneIndex_ = w;
            if (w != r) objects_[w] = std::move(objects_[r]);
            ++w;
        }
        objects_.resize(w);
        objectsDirty_ = false;
    }
}

void Scene::unloadNonPersistent() {
    // Roots are collected first because teardown hooks may add to objects_, and held as Refs
    // because one root's hooks may destroy another.
    std::vector<Ref<GameObject>> roots;
    for (auto& o : objects_)
        if (o && !o->dying_ && !o->transform().parent() && !o->persistent_)
            roots.emplace_back(o.get());
    for (auto& r : roots)
        if (GameObject* g = r.get()) teardown(*g);
    // Requests made by those hooks are worked off before the pool is cleared, so the objects they
    // retire are cleared with it.
    processDestroyQueue();
    pool_.clear();
    toKeepReady_.clear();
    sceneSource_.reset();
    sceneMade_.clear();
}

void Scene::setSceneSource(std::shared_ptr<const CompiledObjects> source,
                           const std::vector<GameObject*>& made) {
    sceneSource_ = std::move(source);
    sceneMade_.clear();
    for (GameObject* g : made) sceneMade_.emplace_back(g);
}

// Gives null for an index out of range and for an object that has since been destroyed.
GameObject* Scene::sceneObjectFor(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= sceneMade_.size()) return nullptr;
    return sceneMade_[index].get();
}

// A path such as "Car/Body/Wheel" is split into the root "Car" and "Body/Wheel" below it. If one
// root fails, the next of the same name is tried. Inactive targets are not found.
GameObject* Scene::find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        size_t slash = name.find('/');
        std::string_view first = name.substr(0, slash);
        for (auto& o : objects_)
            if (o && !o->dying_ && !o->transform().parent() && o->name() == first) {
                Transform* t = o->transform().find(name.substr(slash + 1));
                if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
            }
        return nullptr;
    }
    for (auto& o : objects_)
        if (o && !o->dying_ && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o && !o->dying_ && o->activeInHierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && !o->dying_ && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

// Unlike the searches by name and tag, this includes inactive objects.
std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && !o->dying_ && !o->transform().parent()) out.push_back(o.get());
    return out;
}

}  // namespace nitro
