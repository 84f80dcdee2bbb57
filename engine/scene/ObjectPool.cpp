/*
 * Keeps the parts of destroyed template copies and hands them out again. The retire functions take
 * a part out of the scene and list it under its template, object index and component slot; the
 * revive functions look there first, then in other templates' lists, and return null when the
 * caller has to allocate. A template needs its entry in kinds_ before anything can be revived for
 * it, which madeList, called when an instancer is constructed, sees to. A kept object retains its
 * transform, while the memory of its other components is held apart as raw storage.
 */
#include "scene/ObjectPool.h"

#include <cstring>

#include "scene/GameObject.h"
#include "scene/Prefab.h"
#include "scene/Scene.h"

namespace nitro {

ObjectPool::~ObjectPool() { clear(); }

// Gives the template's components one running numbering when it is first seen. For objects with 2,
// 0 and 3 components, firstComponent becomes {0, 2, 2, 5}: component 1 of object 2 has slot 3, and
// the last entry, 5, is the size of memory.
ObjectPool::Kind& ObjectPool::kindOf(const std::shared_ptr<const CompiledObjects>& source) {
    auto [at, added] = kinds_.try_emplace(source.get());
    Kind& kind = at->second;
    if (added) {
        // The map is keyed by the bare address, so the entry also owns a share of the template;
        // otherwise a later one could be allocated at the same address and inherit these lists.
        kind.source = source;
        size_t n = 0;
        for (const ObjectDef& d : source->defs) {
            kind.firstComponent.push_back(n);
            n += d.components.size();
        }
        kind.firstComponent.push_back(n);
        kind.objects.assign(source->defs.size(), nullptr);
        kind.childCount.assign(source->defs.size(), 0);
        for (const ObjectDef& d : source->defs)
            if (d.parent >= 0) ++kind.childCount[d.parent];
        kind.memory.assign(n, nullptr);
    }
    return kind;
}

namespace {

// Kept memory is a list linked through its first bytes (the object that lived there is gone).
void push(void*& head, void* memory) {
    // Copied as bytes because no object lives in the block; it must be at least as large as a
    // pointer.
    std::memcpy(memory, &head, sizeof head);
    head = memory;
}

void* pop(void*& head) {
    void* memory = head;
    if (memory) std::memcpy(&head, memory, sizeof head);
    return memory;
}

}  // namespace

ObjectPool::Kind* ObjectPool::find(const CompiledObjects& source) {
    auto at = kinds_.find(&source);
    return at == kinds_.end() ? nullptr : &at->second;
}

// Components of a type are matched to the definitions of that type in order, as the instancer
// made them: the k-th of its type on the object is the k-th of its type in the definition.
ObjectPool::Kind* ObjectPool::slotOf(const GameObject& g, size_t position, size_t& slot) {
    const auto& source = g.source_;
    if (!source || source->isScene || g.sourceIndex_ < 0 ||
        g.sourceIndex_ >= static_cast<int>(source->defs.size()))
        return nullptr;
    const TypeInfo* type = g.components_[position]->type_;
    if (!type || !type->destroyKeepingMemory) return nullptr;
    // With a definition of A, B, A and the second A on the object, before becomes 1; j = 0 lowers
    // it to 0 and j = 2 is the match.
    size_t before = 0;
    for (size_t i = 1; i < position; ++i)
        if (g.components_[i]->type_ == type) ++before;
    const auto& defs = source->defs[g.sourceIndex_].components;
    for (size_t j = 0; j < defs.size(); ++j)
        if (defs[j].type == type && before-- == 0) {
            Kind& kind = kindOf(source);
            slot = kind.firstComponent[g.sourceIndex_] + j;
            return &kind;
        }
    return nullptr;
}

void ObjectPool::retire(Scene& scene, GameObject& root) { retireObject(scene, root); }

// Leaves the scene as Scene::freeObjectTree and the destructors would, in the same order:
// children first; of each object its components last to first, then its transform, then the
// object itself.
void ObjectPool::retireObject(Scene& scene, GameObject& g) {
    Transform& t = *g.transform_;
    const size_t base = scene.childScratch_.size();
    // Copied first, because a child that no template made detaches itself from t while the loop
    // runs. The scratch list serves the whole recursion as a stack: a nested call may reallocate
    // it, so it is read by index and cut back to base afterwards.
    scene.childScratch_.insert(scene.childScratch_.end(), t.children_.begin(), t.children_.end());
    const size_t end = scene.childScratch_.size();
    for (size_t i = base; i < end; ++i) retireObject(scene, scene.childScratch_[i]->gameObject());
    scene.childScratch_.resize(base);
    for (auto& c : g.components_) scene.unregisterLists(*c);
    const size_t index = g.sceneIndex_;
    // The entry is released or reset below, so it must be this object's own; otherwise the object
    // and the counts are left as they are.
    if (index >= scene.objects_.size() || scene.objects_[index].get() != &g) return;
    const auto& source = g.source_;
    if (!source || source->isScene || g.sourceIndex_ < 0 ||
        g.sourceIndex_ >= static_cast<int>(source->defs.size())) {
        t.children_.clear();
        if (t.parent_) t.detachFromParent();
        // The entry becomes null instead of being erased, so the sceneIndex_ of the other objects
        // stays right.
        scene.objects_[index].reset();
    } else {
        for (size_t i = g.components_.size(); i-- > 1;) {
            size_t slot = 0;
            Kind* kind = slotOf(g, i, slot);
            // Out of the list before its destructor runs. Position 0, the transform, is not
            // reached and stays with the object.
            Component* c = g.components_[i].release();
            g.components_.pop_back();
            if (kind)
                push(kind->memory[slot], c->type_->destroyKeepingMemory(c));
            else
                delete c;
        }
        t.retireHandle();
        g.retireHandle();
        // Clearing keeps the capacity, which takeAnyObject compares when it looks for an object
        // with room.
        t.children_.clear();
        t.parent_ = nullptr;
        GameObject*& kept = kindOf(source).objects[g.sourceIndex_];
        g.nextKept_ = kept;
        kept = scene.objects_[index].release();
    }
    --scene.liveObjects_;
    scene.objectsDirty_ = true;
}

void ObjectPool::retireComponent(GameObject& g, Component& c) {
    auto& list = g.components_;
    size_t position = 0;
    while (position < list.size() && list[position].get() != &c) ++position;
    if (position == 0 || position == list.size()) return;  // the transform stays
    size_t slot = 0;
    // The slot has to be found while the component is still in the list, because slotOf counts its
    // predecessors there.
    if (Kind* kind = slotOf(g, position, slot)) {
        Component* released = list[position].release();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
        push(kind->memory[slot], released->type_->destroyKeepingMemory(released));
    } else {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
    }
}

std::vector<GameObject*>& ObjectPool::madeList(
    const std::shared_ptr<const CompiledObjects>& source) {
    return kindOf(source).made;
}

// Takes the object kept under this index or, failing that, one of another template, preferably
// with room for the children and for the components plus the transform. Tag, layer, placement and
// components are left for the instancer to fill in.
GameObject* ObjectPool::revive(Scene& scene, const CompiledObjects& source, int index,
                               const std::string& name, Transform* parent) {
    Kind* kind = find(source);
    GameObject* kept = kind ? kind->objects[index] : nullptr;
    if (kept)
        kind->objects[index] = kept->nextKept_;
    else if (!kind || !(kept = takeAnyObject(kind->childCount[index],
                                             source.defs[index].components.size() + 1)))
        return nullptr;
    // Owned from here on, so an exception before the scene takes it over does not leak it.
    std::unique_ptr<GameObject> slot(kept);
    slot->nextKept_ = nullptr;
    GameObject& g = *slot;
    // As the constructors leave them (GameObject, then Transform).
    g.renewHandle();
    // A kept object still holds the values it was retired with, so a new field of GameObject or
    // Transform that has a starting value needs a line here too.
    g.name_ = name;
    g.tag_ = "Untagged";
    g.layer_ = 0;
    g.activeSelf_ = true;
    g.activeInHierarchy_ = false;
    g.persistent_ = false;
    g.building_ = true;
    g.dying_ = false;
    g.destroyRequested_ = false;
    Transform& t = *g.transform_;
    t.renewHandle();
    t.destroyRequested_ = false;
    t.enabled_ = true;
    t.live_ = t.awoken_ = t.started_ = t.pendingStart_ = false;
    for (int& i : t.listIndex_) i = -1;
    t.localPosition_ = {};
    t.localRotation_ = {};
    t.localScale_ = {1, 1, 1};
    t.world_ = {};
    t.worldRotation_ = {};
    t.dirty_ = true;
    t.stamp_ = 1;
    // As Scene::newObject goes on.
    g.sceneIndex_ = scene.objects_.size();
    // Fills the place that sceneIndex_ was just given from the list's size, so the two steps must
    // stay in this order.
    scene.objects_.push_back(std::move(slot));
    ++scene.liveObjects_;
    ++scene.objectsMade_;
    if (parent) t.setParent(parent, false);
    return &g;
}

Component* ObjectPool::reviveComponent(GameObject& object, const CompiledObjects& source, int index,
                                       size_t slot, const TypeInfo& type) {
    Kind* kind = find(source);
    void* memory = kind ? pop(kind->memory[kind->firstComponent[index] + slot]) : nullptr;
    if (!memory && !(memory = takeAnyMemory(type))) return nullptr;
    // The component is constructed inside the kept block, then attached to the object.
    return object.attach(type, type.createAt(memory));
}

// Misses are rare once a ride has run a while (a template has more copies at once than
// before), so the other templates' lists are searched rather than indexed.
// One whose lists hold `children` and `components` without growing, if there is one.
GameObject* ObjectPool::takeAnyObject(size_t children, size_t components) {
    // Points at a list head itself, so the object can be unlinked whichever template it comes
    // from. The first kept object found is the fallback, whose lists may have to grow; one with
    // enough capacity replaces it.
    GameObject** from = nullptr;
    for (auto& [source, kind] : kinds_)
        for (GameObject*& head : kind.objects) {
            GameObject* g = head;
            if (!g) continue;
            if (!from) from = &head;
            if (g->components_.capacity() >= components &&
                g->transform_->children_.capacity() >= children) {
                from = &head;
                break;
            }
        }
    if (!from) return nullptr;
    GameObject* g = *from;
    *from = g->nextKept_;
    return g;
}

// The type must be the very same, so the block has the right size for the new component.
void* ObjectPool::takeAnyMemory(const TypeInfo& type) {
    for (auto& [source, kind] : kinds_)
        for (size_t i = 0; i < source->defs.size(); ++i) {
            const auto& components = source->defs[i].components;
            for (size_t j = 0; j < components.size(); ++j)
                if (components[j].type == &type)
                    if (void* memory = pop(kind.memory[kind.firstComponent[i] + j])) return memory;
        }
    return nullptr;
}

size_t ObjectPool::keptCount() const {
    size_t n = 0;
    for (auto& [source, kind] : kinds_)
        for (GameObject* g : kind.objects)
            for (; g; g = g->nextKept_) ++n;
    return n;
}

size_t ObjectPool::keptComponentCount() const {
    size_t n = 0;
    for (auto& [source, kind] : kinds_)
        for (void* head : kind.memory)
            while (pop(head)) ++n;  // a copy of the head: the list stays
    return n;
}

void ObjectPool::clear() {
    for (auto& [source, kind] : kinds_) {
        // The blocks are untyped, so the definitions tell which type's freeMemory takes each one
        // back. Their destructors ran when they were retired.
        for (size_t i = 0; i < source->defs.size(); ++i) {
            const auto& components = source->defs[i].components;
            for (size_t j = 0; j < components.size(); ++j)
                while (void* memory = pop(kind.memory[kind.firstComponent[i] + j]))
                    components[j].type->freeMemory(memory);
        }
        for (GameObject*& head : kind.objects)
            while (GameObject* g = head) {
                head = g->nextKept_;
                // Its handles were retired when it was kept, so releasing them again in the
                // destructors has no effect.
                delete g;
            }
    }
    kinds_.clear();
}

}  // namespace nitro
