#include "scene/ObjectPool.h"

#include "scene/GameObject.h"
#include "scene/Prefab.h"
#include "scene/Scene.h"

namespace nitro {

ObjectPool::~ObjectPool() { clear(); }

bool ObjectPool::unchanged(const GameObject& root, const CompiledObjects& source) const {
    const Scene& scene = *root.scene_;
    int next = 0;
    bool same = root.visit(true, [&](const GameObject& g) {
        const int index = next++;
        if (index >= static_cast<int>(source.defs.size()) || g.source_.get() != &source ||
            g.sourceIndex_ != index)
            return false;
        const ObjectDef& d = source.defs[index];
        Transform* parent = g.transform().parent();
        if (index > 0 && (!parent || parent->gameObject().sourceIndex_ != d.parent)) return false;
        if (g.sceneIndex_ >= scene.objects_.size() || scene.objects_[g.sceneIndex_].get() != &g)
            return false;
        if (g.components_.size() != d.components.size() + 1) return false;
        for (size_t i = 0; i < d.components.size(); ++i) {
            const TypeInfo* type = g.components_[i + 1]->type_;
            if (type != d.components[i].type || !type->destroyKeepingMemory) return false;
        }
        return true;
    });
    return same && next == static_cast<int>(source.defs.size());
}

bool ObjectPool::keep(Scene& scene, GameObject& root) {
    const std::shared_ptr<const CompiledObjects>& source = root.source_;
    if (!source || source->isScene || root.sourceIndex_ != 0 || root.transform().parent() ||
        !unchanged(root, *source))
        return false;
    auto [at, added] = kinds_.try_emplace(source.get());
    Kind& kind = at->second;
    if (added) {
        kind.source = source;
        size_t n = 0;
        for (const ObjectDef& d : source->defs) {
            kind.firstComponent.push_back(n);
            n += d.components.size();
        }
        kind.firstComponent.push_back(n);
    }
    if (kind.kept == kind.spares.size()) kind.spares.emplace_back();
    Spare& spare = kind.spares[kind.kept++];
    spare.objects.resize(source->defs.size());
    spare.memory.assign(kind.firstComponent.back(), nullptr);
    retire(scene, root, kind, spare);
    return true;
}

// Leaves the scene as Scene::freeObjectTree and the destructors would, in the same order:
// children first; of each object its components last to first, then its transform, then the
// object itself.
void ObjectPool::retire(Scene& scene, GameObject& g, Kind& kind, Spare& spare) {
    Transform& t = *g.transform_;
    for (size_t i = 0; i < t.children_.size(); ++i)
        retire(scene, t.children_[i]->gameObject(), kind, spare);
    for (auto& c : g.components_) scene.unregisterLists(*c);
    const size_t first = kind.firstComponent[g.sourceIndex_];
    for (size_t i = g.components_.size(); i-- > 1;) {
        Component* c = g.components_[i].release();
        spare.memory[first + i - 1] = c->type_->destroyKeepingMemory(c);
    }
    g.components_.resize(1);
    t.retireHandle();
    g.retireHandle();
    t.children_.clear();
    t.parent_ = nullptr;
    spare.objects[g.sourceIndex_] = std::move(scene.objects_[g.sceneIndex_]);
    --scene.liveObjects_;
    scene.objectsDirty_ = true;
}

ObjectPool::Spare* ObjectPool::take(const CompiledObjects* source) {
    auto at = kinds_.find(source);
    if (at == kinds_.end() || at->second.kept == 0) return nullptr;
    Kind& kind = at->second;
    return &kind.spares[--kind.kept];
}

size_t ObjectPool::firstComponent(const CompiledObjects* source, int index) const {
    return kinds_.at(source).firstComponent[index];
}

GameObject* ObjectPool::revive(Scene& scene, Spare& spare, int index, const std::string& name,
                               Transform* parent) {
    std::unique_ptr<GameObject>& slot = spare.objects[index];
    GameObject& g = *slot;
    // As the constructors leave them (GameObject, then Transform).
    g.renewHandle();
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
    scene.objects_.push_back(std::move(slot));
    ++scene.liveObjects_;
    ++scene.objectsMade_;
    if (parent) t.setParent(parent, false);
    return &g;
}

Component* ObjectPool::reviveComponent(Spare& spare, GameObject& object, const TypeInfo& type,
                                       size_t slot) {
    void* memory = spare.memory[slot];
    spare.memory[slot] = nullptr;
    return object.attach(type, type.createAt(memory));
}

size_t ObjectPool::keptCount() const {
    size_t n = 0;
    for (auto& [source, kind] : kinds_) n += kind.kept;
    return n;
}

void ObjectPool::clear() {
    for (auto& [source, kind] : kinds_)
        for (size_t s = 0; s < kind.kept; ++s) {
            Spare& spare = kind.spares[s];
            for (size_t i = 0; i < source->defs.size(); ++i) {
                const auto& components = source->defs[i].components;
                for (size_t j = 0; j < components.size(); ++j)
                    if (void* memory = spare.memory[kind.firstComponent[i] + j])
                        components[j].type->freeMemory(memory);
            }
        }
    kinds_.clear();
}

}  // namespace nitro
