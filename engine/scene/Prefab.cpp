/*
 * Turns JSON object descriptions into flat definition lists and builds game objects from them.
 * Compiler grows a tree of nodes, copying in nested templates and applying overrides, then checks
 * the object paths and numbers the tree into defs. Instancer goes over a range of defs in three
 * passes, for objects, components and fields, and resolves object paths while fields are read. The
 * Prefab functions join the two: they build, mark the objects with their source, and then call
 * goLive. Definitions point into the parsed documents, so these are kept along with them.
 */
#include "scene/Prefab.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "core/Log.h"
#include "core/Text.h"
#include "scene/DataNode.h"
#include "scene/DataPrefetch.h"
#include "scene/Engine.h"
#include "scene/FieldTraits.h"
#include "scene/GameObject.h"
#include "scene/LayerMask.h"
#include "scene/LoadContext.h"
#include "scene/Scene.h"
#include "scene/TypeRegistry.h"

namespace nitro {

namespace {

// ---------------------------------------------------------------- compiling

struct TreeNode;

// One value for one field, still as JSON. The value lies in a parsed document that
// CompiledObjects::documents keeps alive, and scope is the node at which object paths in it start.
struct TreeField {
    const FieldInfo* field;
    const DataNode* value;
    TreeNode* scope;  // null: the scene's top level
};

struct TreeComponent {
    const TypeInfo* type;
    bool enabled = true;
    std::vector<TreeField> fields;
};

// The form used while compiling, when overrides and added children can still change the shape. The
// index is set in finish, once the flat order is known.
struct TreeNode {
    ObjectDef data;  // parent/end/components unused here
    std::vector<TreeComponent> components;
    std::vector<std::unique_ptr<TreeNode>> children;
    TreeNode* parent = nullptr;
    int index = -1;
};

[[noreturn]] void fail(const DataNode& at, const std::string& message) {
    throw DataError(at.file(), at.path(), message);
}

Vec3 readVec3(const DataNode& n) {
    if (!n.isArray() || n.size() != 3) fail(n, "expected [x, y, z], found " + n.kindName());
    Vec3 v;
    for (int i = 0; i < 3; ++i) {
        if (!n[i].isNumber()) fail(n[i], "expected a number, found " + n[i].kindName());
        // Compared as a double before the cast, since converting a value outside float's range,
        // such as 1e39, is not defined.
        if (std::fabs(n[i].asNumber()) > std::numeric_limits<float>::max())
            fail(n[i], "the number " + toText(n[i].asNumber()) + " is too large");
        v[i] = static_cast<float>(n[i].asNumber());
    }
    return v;
}

class Compiler {
  public:
    Compiler(AssetCache& assets, CompiledObjects& out) : assets_(assets), out_(out) {}

    // Compiles an entry into a new node under `parent` (null: a root).
    TreeNode* entry(const DataNode& e, TreeNode* parent, TreeNode* scope,
                    std::vector<std::unique_ptr<TreeNode>>& roots);
    void finish(std::vector<std::unique_ptr<TreeNode>>& roots);

  private:
    std::unique_ptr<TreeNode> fromTemplate(const DataNode& pathNode);
    void objectKeys(TreeNode& n, const DataNode& e, TreeNode* scope, bool isInstance,
                    std::vector<std::unique_ptr<TreeNode>>& roots);
    void component(TreeNode& n, const DataNode& c, TreeNode* scope);
    void fields(TreeComponent& tc, const DataNode& obj, TreeNode* scope, bool skipTypeKeys);
    void overrideComponent(TreeNode& n, const std::string& key, const DataNode& value,
                           TreeNode* scope);
    TreeNode* walk(TreeNode* from, std::string_view path,
                   const std::vector<std::unique_ptr<TreeNode>>& roots);
    void checkRefs(TreeNode& n, const std::vector<std::unique_ptr<TreeNode>>& roots);
    void checkPath(const DataNode& v, int depth, TreeNode* scope,
                   const std::vector<std::unique_ptr<TreeNode>>& roots);

    AssetCache& assets_;
    CompiledObjects& out_;
};

// Makes one object and, through objectKeys, everything below it. With a template, that tree is
// copied in first and the entry's own keys are laid over it.
TreeNode* Compiler::entry(const DataNode& e, TreeNode* parent, TreeNode* scope,
                          std::vector<std::unique_ptr<TreeNode>>& roots) {
    if (!e.isObject()) fail(e, "expected an object entry, found " + e.kindName());
    std::unique_ptr<TreeNode> node;
    bool instance = false;
    if (const DataNode* t = e.find("template")) {
        node = fromTemplate(*t);
        instance = true;
    } else {
        node = std::make_unique<TreeNode>();
    }
    TreeNode* raw = node.get();
    raw->parent = parent;
    if (parent)
        parent->children.push_back(std::move(node));
    else
        roots.push_back(std::move(node));
    // Inside a template file, paths start from that file's root.
    TreeNode* ownScope = scope;
    // Only the root entry of the template file qualifies; its children have a parent and receive
    // this scope through objectKeys. In a scene the scope stays null, so paths start among the
    // top-level objects.
    if (!out_.isScene && !parent && roots.size() == 1) ownScope = raw;
    objectKeys(*raw, e, ownScope, instance, roots);
    return raw;
}

// Copies a compiled template into fresh nodes, so overrides change this one use and leave the
// loaded Prefab as it was.
std::unique_ptr<TreeNode> Compiler::fromTemplate(const DataNode& pathNode) {
    if (!pathNode.isString()) fail(pathNode, "expected the path of a template");
    auto prefab = assets_.load<Prefab>(pathNode.asString(), pathNode);
    if (!prefab) fail(pathNode, "not a template: \"" + pathNode.asString() + "\"");
    const CompiledObjects& src = *prefab->compiled();
    // The copied fields point into these documents, which must therefore live as long as the new
    // definitions.
    for (auto& d : src.documents) out_.documents.push_back(d);
    // Rebuild the template's tree from its flat form.
    std::vector<TreeNode*> made(src.defs.size(), nullptr);
    std::unique_ptr<TreeNode> root;
    // One pass is enough, because defs lists parents before their children and made already holds
    // the parent.
    for (size_t i = 0; i < src.defs.size(); ++i) {
        auto n = std::make_unique<TreeNode>();
        n->data = src.defs[i];
        n->data.components.clear();
        made[i] = n.get();
        if (src.defs[i].parent < 0) {
            root = std::move(n);
        } else {
            TreeNode* p = made[src.defs[i].parent];
            n->parent = p;
            p->children.push_back(std::move(n));
        }
    }
    // Done once the tree stands, so made has a node for whatever scope a field names. Scopes turn
    // from indices into pointers here because the nodes are numbered anew when this tree is
    // flattened.
    for (size_t i = 0; i < src.defs.size(); ++i)
        for (auto& cd : src.defs[i].components) {
            TreeComponent tc{cd.type, cd.enabled, {}};
            for (auto& fs : cd.fields)
                tc.fields.push_back({fs.field, fs.value, fs.scope >= 0 ? made[fs.scope] : nullptr});
            made[i]->components.push_back(std::move(tc));
        }
    return root;
}

// Applies the keys in the order members() yields them, so an override finds only those children
// and components that the template or earlier keys have put there.
void Compiler::objectKeys(TreeNode& n, const DataNode& e, TreeNode* scope, bool isInstance,
                          std::vector<std::unique_ptr<TreeNode>>& roots) {
    for (auto& [key, v] : e.members()) {
        if (key == "template") continue;
        if (key == "name") {
            if (!v.isString()) fail(v, "expected a name");
            n.data.name = v.asString();
        } else if (key == "tag") {
            if (!v.isString()) fail(v, "expected a tag");
            n.data.tag = v.asString();
        } else if (key == "layer") {
            if (v.isNumber()) {
                double l = v.asNumber();
                // 2.5 differs from its floor and is refused. The range is checked before the cast,
                // so the conversion to int is well defined.
                if (l != std::floor(l) || l < 0 || l > 31) fail(v, "layers are 0 to 31");
                n.data.layer = static_cast<int>(l);
            } else if (v.isString()) {
                int l = LayerMask::nameToLayer(v.asString());
                if (l < 0) fail(v, "unknown layer \"" + v.asString() + "\"");
                n.data.layer = l;
            } else
                fail(v, "expected a layer name");
            if (n.data.layer < 0 || n.data.layer > 31) fail(v, "layers are 0 to 31");
        } else if (key == "active") {
            if (!v.isBool()) fail(v, "expected true or false");
            n.data.active = v.asBool();
        } else if (key == "position") {
            n.data.position = readVec3(v);
        } else if (key == "rotation") {
            n.data.rotation = Quat::euler(readVec3(v));
        } else if (key == "scale") {
            n.data.scale = readVec3(v);
        } else if (key == "components") {
            if (!v.isArray()) fail(v, "expected a list of components");
            for (auto& c : v.items()) component(n, c, scope);
        } else if (key == "children") {
            if (!v.isArray()) fail(v, "expected a list of objects");
            // Appended after any children the template brought along.
            for (auto& c : v.items()) entry(c, &n, scope, roots);
        } else if (key == "overrides") {
            if (!v.isObject()) fail(v, "expected an object of paths");
            for (auto& [path, o] : v.members()) {
                // An empty path gives the object itself, as walk then returns the node it started
                // from.
                TreeNode* target = walk(&n, path, roots);
                if (!target) fail(o, "no object at \"" + path + "\" in this template");
                if (!o.isObject()) fail(o, "expected an object of overrides");
                // The scope stays that of the file holding the override, so object paths written
                // there start in that file and not in the template being changed. Passing true
                // allows component type names as keys at the target, however it was made.
                objectKeys(*target, o, scope, true, roots);
            }
        } else if (isInstance) {
            // On a template instance a key that is no object key is tried as a component type.
            // Other objects get their components from the "components" list alone.
            overrideComponent(n, key, v, scope);
        } else {
            fail(v, "unknown key \"" + key + "\"");
        }
    }
}

void Compiler::component(TreeNode& n, const DataNode& c, TreeNode* scope) {
    if (!c.isObject()) fail(c, "expected a component object");
    const DataNode* t = c.find("type");
    if (!t || !t->isString()) fail(c, "a component needs a \"type\"");
    const TypeInfo* type = TypeRegistry::instance().find(t->asString());
    // A type that is registered but has no create function cannot be put on an object and gets the
    // same message.
    if (!type || !type->create) fail(*t, "unknown component type \"" + t->asString() + "\"");
    TreeComponent tc{type, true, {}};
    fields(tc, c, scope, true);
    n.components.push_back(std::move(tc));
}

// Appends and does not replace. If a template sets a field to 5 and an override sets it to 8, both
// stay in the list and the instancer reads 5, then 8. The template's value must therefore be valid
// even where it is overridden.
void Compiler::fields(TreeComponent& tc, const DataNode& obj, TreeNode* scope, bool skipTypeKeys) {
    for (auto& [key, v] : obj.members()) {
        if (skipTypeKeys && key == "type") continue;
        // Belongs to the component as a whole, so it is taken before the type's own fields are
        // searched.
        if (key == "enabled") {
            if (!v.isBool()) fail(v, "expected true or false");
            tc.enabled = v.asBool();
            continue;
        }
        const FieldInfo* f = tc.type->field(key);
        if (!f) fail(v, "unknown field \"" + key + "\" of " + tc.type->name);
        tc.fields.push_back({f, &v, scope});
    }
}

// The key is a type name with an optional number counted from zero: "Light#1" gives nth = 1, which
// passes over the first Light and changes the second, while plain "Light" means the first. Types
// are compared exactly, so a component of a derived type does not count.
void Compiler::overrideComponent(TreeNode& n, const std::string& key, const DataNode& v,
                                 TreeNode* scope) {
    std::string typeName = key;
    int nth = 0;
    if (auto hash = key.find('#'); hash != std::string::npos) {
        typeName = key.substr(0, hash);
        auto k = parseInt(std::string_view(key).substr(hash + 1));
        if (!k || *k < 0) fail(v, "bad component index in \"" + key + "\"");
        nth = *k;
    }
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    if (!type) fail(v, "unknown key \"" + key + "\" (not an object key or a component type)");
    if (!v.isObject()) fail(v, "expected an object of fields");
    int seen = 0;
    for (auto& tc : n.components) {
        if (tc.type != type) continue;
        if (seen++ == nth) {
            fields(tc, v, scope, false);
            return;
        }
    }
    fail(v, "\"" + n.data.name + "\" has no " + key + " component to override");
}

// Follows a path by name, one level of children per part; among equal names the first wins.
// Starting from null, the first part is sought among the roots. Empty parts and "." are skipped,
// so "a//b" equals "a/b", while ".." is looked up like any other name. An empty path returns the
// starting node, which may be null.
TreeNode* Compiler::walk(TreeNode* from, std::string_view path,
                         const std::vector<std::unique_ptr<TreeNode>>& roots) {
    TreeNode* cur = from;
    bool first = true;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        TreeNode* next = nullptr;
        if (!cur && first) {
            for (auto& r : roots)
                if (r->data.name == part) {
                    next = r.get();
                    break;
                }
        } else if (cur) {
            for (auto& c : cur->children)
                if (c->data.name == part) {
                    next = c.get();
                    break;
                }
        }
        first = false;
        if (!next) return nullptr;
        cur = next;
    }
    return cur;
}

// The depth counts list levels: 1 is a single path, 2 a list of paths, 3 a list of such lists.
// Null is accepted at every level.
void Compiler::checkPath(const DataNode& v, int depth, TreeNode* scope,
                         const std::vector<std::unique_ptr<TreeNode>>& roots) {
    if (v.isNull()) return;
    if (depth > 1) {
        if (!v.isArray()) fail(v, "expected a list of object paths, found " + v.kindName());
        for (auto& item : v.items()) checkPath(item, depth - 1, scope, roots);
        return;
    }
    if (!v.isString()) fail(v, "expected the path of an object, found " + v.kindName());
    // Told apart here for a clearer message; walk would return null for it as well.
    if (!scope && v.asString().empty()) fail(v, "an empty path names no object in a scene");
    if (!walk(scope, v.asString(), roots)) fail(v, "no object at path \"" + v.asString() + "\"");
}

// Covers overridden values and paths that came in with templates too. An override that renames a
// child can break a path inside its template, and that shows up here.
void Compiler::checkRefs(TreeNode& n, const std::vector<std::unique_ptr<TreeNode>>& roots) {
    for (auto& tc : n.components)
        for (auto& f : tc.fields)
            if (f.field->codec->refDepth > 0)
                checkPath(*f.value, f.field->codec->refDepth, f.scope, roots);
    for (auto& c : n.children) checkRefs(*c, roots);
}

// To be called once, after the last entry. References are checked here and not while fields are
// collected, because a path may name an object that comes later in the file.
void Compiler::finish(std::vector<std::unique_ptr<TreeNode>>& roots) {
    for (auto& r : roots) checkRefs(*r, roots);
    // Number the nodes depth-first, then flatten.
    std::vector<TreeNode*> order;
    std::function<void(TreeNode*)> number = [&](TreeNode* n) {
        // Depth-first numbers keep each subtree in one unbroken range. For A with children B
        // (holding C) and D they are A 0, B 1, C 2, D 3.
        n->index = static_cast<int>(order.size());
        order.push_back(n);
        for (auto& c : n->children) number(c.get());
    };
    for (auto& r : roots) number(r.get());
    out_.defs.resize(order.size());
    for (TreeNode* n : order) {
        ObjectDef& d = out_.defs[n->index];
        d = n->data;
        // Pointers become indices again; -1 stands for a root here and for the scene's top level
        // in a field's scope.
        d.parent = n->parent ? n->parent->index : -1;
        d.components.clear();
        for (auto& tc : n->components) {
            ComponentDef cd{tc.type, tc.enabled, {}};
            for (auto& f : tc.fields)
                cd.fields.push_back({f.field, f.value, f.scope ? f.scope->index : -1});
            d.components.push_back(std::move(cd));
        }
    }
    for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i) {
        ObjectDef& d = out_.defs[i];
        // The end is one past the last index of the subtree: in the example above A and D get 4, B
        // and C get 3. Going backwards settles children before their parent. A node copied from a
        // template brings that template's end, which is never too large, since nodes are only
        // added and indices only grow.
        if (d.end <= i) d.end = i + 1;
        if (d.parent >= 0) out_.defs[d.parent].end = std::max(out_.defs[d.parent].end, d.end);
    }
    // Parents come before children, so a second pass settles ends of deeper chains.
    for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i) {
        ObjectDef& d = out_.defs[i];
        if (d.parent >= 0) out_.defs[d.parent].end = std::max(out_.defs[d.parent].end, d.end);
    }
}

// ---------------------------------------------------------------- instantiating

class Instancer final : public LoadContext {
  public:
    // With `pool`, kept parts of earlier copies are rebuilt where there are some.
    Instancer(Scene& scene, AssetCache& assets, const std::shared_ptr<const CompiledObjects>& src,
              int first, int end, ObjectPool* pool = nullptr)
        : scene_(scene),
          assets_(assets),
          src_(*src),
          first_(first),
          end_(end),
          pool_(pool),
          made_(pool ? pool->madeList(src) : own_) {
        // Sized for all definitions even when just a part is built, so made_ is indexed by
        // definition number. A list lent by the pool still holds the objects of the previous copy
        // until this resets it.
        made_.assign(src->defs.size(), nullptr);
    }

    GameObject* cloneSource = nullptr;  // set when copying a live object
    bool lenient = false;               // log reference failures instead of throwing

    std::vector<GameObject*>& made() { return made_; }

    // Builds the objects (not yet live). On failure everything built so far is torn down again
    // before the error goes on, so no half-built object stays in the scene.
    GameObject* build(Transform* rootParent) {
        try {
            buildAll(rootParent);
        } catch (...) {
            abandon();
            throw;
        }
        return first_ < end_ ? made_[first_] : nullptr;  // a scene may hold no objects
    }

    GameObject* resolveObject(const DataNode& n) override;
    AssetCache& assets() override { return assets_; }

  private:
    // Objects come first, then components, and fields last, because reading a field may resolve a
    // path to an object that a single pass would not have made yet.
    void buildAll(Transform* rootParent) {
        for (int i = first_; i < end_; ++i) {
            const ObjectDef& d = src_.defs[i];
            Transform* parent = nullptr;
            // The first object goes under rootParent whatever its definition says, which lets a
            // part of a hierarchy be copied on its own. The others find their parent in made_,
            // since parents have lower numbers.
            if (i == first_)
                parent = rootParent;
            else if (d.parent >= first_)
                parent = &made_[d.parent]->transform();
            // Null means that nothing suitable was kept, and the object is then made new.
            GameObject* g = pool_ ? pool_->revive(scene_, src_, i, d.name, parent) : nullptr;
            if (!g) g = scene_.newObject(d.name, parent);
            made_[i] = g;
            // Needed for revived objects as much as for new ones, because revive resets them to
            // defaults.
            g->setTag(d.tag);
            g->setLayer(d.layer);
            g->setActive(d.active);
            Transform& t = g->transform();
            t.setLocalPosition(d.position);
            t.setLocalRotation(d.rotation);
            t.setLocalScale(d.scale);
        }
        for (int i = first_; i < end_; ++i) {
            const auto& components = src_.defs[i].components;
            for (size_t k = 0; k < components.size(); ++k) {
                const ComponentDef& cd = components[k];
                Component* c =
                    pool_ ? pool_->reviveComponent(*made_[i], src_, i, k, *cd.type) : nullptr;
                // Each definition has to put exactly one component at the end of the object's
                // list, as the field pass takes definition k from position k + 1.
                if (!c) c = made_[i]->addComponent(*cd.type);
                c->setEnabled(cd.enabled);
            }
        }
        for (int i = first_; i < end_; ++i) {
            const ObjectDef& d = src_.defs[i];
            GameObject* g = made_[i];
            // Components of a type are matched to their definitions in order.
            size_t ci = 1;  // 0 is the transform
            for (auto& cd : d.components) {
                Component* c = g->components()[ci++].get();
                for (auto& fs : cd.fields) {
                    // Passed to resolveObject through this member, as the call to read has no
                    // parameter for it. It must be set before each read.
                    scope_ = fs.scope;
                    try {
                        fs.field->read(c, *fs.value, *this);
                    } catch (const DataError& e) {
                        // When lenient, a bad value costs just that field and the rest of the copy
                        // is still built. Otherwise the error goes out through build, which tears
                        // everything down.
                        if (!lenient) throw;
                        Log::error(e.what());
                    }
                }
            }
        }
    }

    // Discards the roots of what was built; each takes its children with it. Roots are told by
    // the definitions, never by asking an object that an earlier discard may have freed.
    void abandon() {
        // Objects are made in index order, so after a failure in the first pass the later entries
        // are still null and are skipped.
        for (int i = first_; i < end_; ++i)
            if (made_[i] && (i == first_ || src_.defs[i].parent < first_))
                scene_.discard(*made_[i]);
        // The list may belong to the pool and outlive this instancer, so it must not go on naming
        // discarded objects.
        std::fill(made_.begin(), made_.end(), nullptr);
    }

    Scene& scene_;
    AssetCache& assets_;
    const CompiledObjects& src_;
    int first_, end_;
    int scope_ = -1;
    ObjectPool* pool_;
    std::vector<GameObject*> own_;
    std::vector<GameObject*>& made_;
};

// Starts at the top-level objects when scope_ is negative, otherwise at the object standing for
// that definition. If nothing is found it throws a DataError, which buildAll logs or passes on.
GameObject* Instancer::resolveObject(const DataNode& n) {
    if (!n.isString()) fail(n, "expected the path of an object, found " + n.kindName());
    std::string_view path = n.asString();
    GameObject* found = nullptr;
    if (scope_ < 0) {
        // "Car/Body" splits into the root's name, "Car", and the rest, "Body", which is searched
        // from that root.
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        std::string_view rest =
            slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        GameObject* root = nullptr;
        // A copy of a live object builds only its own range, so the other roots a path may name
        // are found in the running scene.
        if (cloneSource) {
            for (GameObject* r : scene_.rootObjects())
                if (r->name() == first) {
                    root = r;
                    break;
                }
        } else {
            for (int i = first_; i < end_; ++i)
                if (src_.defs[i].parent < 0 && made_[i] && made_[i]->name() == first) {
                    root = made_[i];
                    break;
                }
        }
        if (root) {
            Transform* t = root->transform().find(rest);
            if (t) found = &t->gameObject();
        }
    } else {
        // When only a part is copied, the scope can lie outside the built range, where made_ is
        // null; the scene is then asked for the object.
        GameObject* base =
            scope_ >= first_ && scope_ < end_ ? made_[scope_] : scene_.sceneObjectFor(scope_);
        if (base) {
            Transform* t = base->transform().find(path);
            if (t) found = &t->gameObject();
        }
    }
    if (!found) fail(n, "no object at path \"" + std::string(path) + "\"");
    // A copy of a live object refers to its own parts, not the original's.
    if (cloneSource && found->transform().isChildOf(cloneSource->transform())) {
        // Names are collected upwards, so they are walked in reverse. For Wheel under Body under
        // the original, rel holds Wheel, Body, and the copy is searched for Body, then Wheel. If a
        // step has no match in the copy, the original's part remains the result.
        std::vector<std::string> rel;
        for (Transform* t = &found->transform(); t != &cloneSource->transform(); t = t->parent())
            rel.push_back(t->gameObject().name());
        Transform* t = &made_[first_]->transform();
        for (auto it = rel.rbegin(); it != rel.rend() && t; ++it) t = t->find(*it);
        if (t) found = &t->gameObject();
    }
    return found;
}

}  // namespace

// ---------------------------------------------------------------- Prefab

static std::shared_ptr<Prefab> compileTemplate(AssetCache& assets,
                                               const std::shared_ptr<const DataDocument>& doc) {
    auto compiled = std::make_shared<CompiledObjects>();
    compiled->file = doc->file;
    compiled->isScene = false;
    // The fields compiled below point into this document, so it must be held by the result.
    compiled->documents.push_back(doc);
    Compiler c(assets, *compiled);
    std::vector<std::unique_ptr<TreeNode>> roots;
    // Called once, so a template has a single root, which finish gives index 0.
    c.entry(doc->root, nullptr, nullptr, roots);
    c.finish(roots);
    auto prefab = std::make_shared<Prefab>(compiled);
    // Without an engine there is no scene to build in, and the checks made while compiling are the
    // only ones.
    if (Engine::exists()) {
        // Build one copy that never goes live: every value and reference is checked now, not
        // when a spawner first uses the template.
        Scene& scene = Engine::current().scene();
        // Neither lenient nor pooled: an error in a value is thrown to the caller that loads the
        // template, and new objects are made for the trial.
        Instancer inst(scene, assets, compiled, 0, static_cast<int>(compiled->defs.size()));
        scene.discard(*inst.build(nullptr));
    }
    return prefab;
}

std::shared_ptr<Prefab> Prefab::load(AssetCache& assets, const std::string& path) {
    return compileTemplate(assets, loadDataFile(assets.fullPath(path), path));
}

std::shared_ptr<Prefab> Prefab::fromText(AssetCache& assets, const std::string& json,
                                         const std::string& name) {
    return compileTemplate(assets, parseDataText(json, name));
}

// Index 0 is the root. These give the values written in the template, whatever its copies have
// done since.
const std::string& Prefab::rootName() const { return compiled_->defs[0].name; }
Vec3 Prefab::position() const { return compiled_->defs[0].position; }
Quat Prefab::rotation() const { return compiled_->defs[0].rotation; }

namespace {

// A whole copy of a template, built (not yet live) with its parts marked as the template's;
// made of kept parts where `pool` has them.
GameObject* buildCopy(Scene& scene, const std::shared_ptr<const CompiledObjects>& compiled,
                      ObjectPool* pool, Transform* parent) {
    Instancer inst(scene, Engine::current().assets(), compiled, 0,
                   static_cast<int>(compiled->defs.size()), pool);
    // Unlike the trial copy made on loading, this one survives a bad value: the error is logged
    // and the field is passed over.
    inst.lenient = true;
    GameObject* root = inst.build(parent);
    // The mark lets the pool file a part under its template when it is retired, and lets
    // instantiateCopy find the definitions again.
    for (size_t i = 0; i < inst.made().size(); ++i)
        if (GameObject* g = inst.made()[i]) g->setSource(compiled, static_cast<int>(i));
    return root;
}

}  // namespace

GameObject* Prefab::instantiate(Scene& scene, std::optional<Vec3> position,
                                std::optional<Quat> rotation, Transform* parent) const {
    GameObject* root = buildCopy(scene, compiled_, &scene.pool(), parent);
    // Where no value is given, the template's own local placement under the parent stays. Both are
    // set before goLive, so the copy goes live already in its place.
    if (position) root->transform().setPosition(*position);
    if (rotation) root->transform().setRotation(*rotation);
    scene.goLive(*root);
    return root;
}

// Passes no pool, so the parts are newly allocated even when kept ones exist. They still carry the
// template's mark, so the pool can keep them later. The caller gets the copy before goLive has
// been called on it.
GameObject* Prefab::buildSpare(Scene& scene) const {
    return buildCopy(scene, compiled_, nullptr, nullptr);
}

// Builds from the definitions behind the original, so fields changed on it since are not carried
// over. The original must have a source and a valid index. Its subtree is the range from first to
// end: for index 1 with end 3, definitions 1 and 2 are built.
GameObject* Prefab::instantiateCopy(Scene& scene, GameObject& original, Vec3 position,
                                    Quat rotation) {
    auto src = original.source();
    int first = original.sourceIndex();
    const CompiledObjects& c = *src;
    // Definitions of a scene get no pool, since the pool keeps only what templates made.
    Instancer inst(scene, Engine::current().assets(), src, first, c.defs[first].end,
                   c.isScene ? nullptr : &scene.pool());
    inst.lenient = true;
    // Set before build, because resolveObject uses it to turn references into the original's
    // hierarchy into references to the copy.
    inst.cloneSource = &original;
    GameObject* root = inst.build(nullptr);
    // The list spans all definitions, and those outside the copied range are null.
    for (size_t i = 0; i < inst.made().size(); ++i)
        if (GameObject* g = inst.made()[i]) g->setSource(src, static_cast<int>(i));
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
    scene.goLive(*root);
    return root;
}

std::shared_ptr<const CompiledObjects> Prefab::compileScene(
    AssetCache& assets, const std::shared_ptr<const DataDocument>& doc) {
    // Stays alive until the function returns, and so for as long as the entries below are loading
    // their templates.
    DataPrefetch readAhead(assets, *doc);
    auto compiled = std::make_shared<CompiledObjects>();
    compiled->file = doc->file;
    compiled->isScene = true;
    compiled->documents.push_back(doc);
    const DataNode& root = doc->root;
    if (!root.isObject()) fail(root, "a scene file holds an object with an \"objects\" list");
    // A "comment" is accepted and ignored. Any other extra key is an error, so a misspelt
    // "objects" is reported by name.
    for (auto& [key, v] : root.members())
        if (key != "objects" && key != "comment") fail(v, "unknown key \"" + key + "\"");
    const DataNode* objects = root.find("objects");
    if (!objects || !objects->isArray()) fail(root, "a scene file needs an \"objects\" list");
    Compiler comp(assets, *compiled);
    std::vector<std::unique_ptr<TreeNode>> roots;
    // A null parent makes each entry a root, and a null scope makes its paths start among the
    // roots. Paths may lead to later entries, as they are checked in finish, after the loop.
    for (auto& e : objects->items()) comp.entry(e, nullptr, nullptr, roots);
    comp.finish(roots);
    return compiled;
}

void Prefab::loadScene(Scene& scene, AssetCache& assets,
                       const std::shared_ptr<const CompiledObjects>& compiled) {
    // Not lenient: one bad value makes the whole load fail, and build discards what it had made
    // before the error goes on.
    Instancer inst(scene, assets, compiled, 0, static_cast<int>(compiled->defs.size()));
    inst.build(nullptr);
    // No null check is needed, as the full range was built.
    for (size_t i = 0; i < inst.made().size(); ++i)
        inst.made()[i]->setSource(compiled, static_cast<int>(i));
    scene.setSceneSource(compiled, inst.made());
    // Objects go live only after the whole scene is built and marked, so the first root can
    // already find the last. goLive is called for roots alone, in the order of the file.
    for (size_t i = 0; i < compiled->defs.size(); ++i)
        if (compiled->defs[i].parent < 0) {
            GameObject* g = inst.made()[i];
            scene.goLive(*g);
        }
}

}  // namespace nitro
