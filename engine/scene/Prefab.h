#pragma once
// Templates and scene data compiled into object descriptions, and their instantiation.
//
// An object entry in a scene or template file:
//   { "name": "Car", "tag": "trafficCar", "layer": "Default", "active": true,
//     "position": [x, y, z], "rotation": [ex, ey, ez] (degrees), "scale": [x, y, z],
//     "components": [ { "type": "trafficCar", "enabled": true, "speed": 12, ... } ],
//     "children": [ ...entries... ] }
// or an instance of a template, whose keys override the template's root:
//   { "template": "templates/traffic/van.json", "position": [...],
//     "trafficCar": { "speed": 9 },                 // fields of the root's trafficCar
//     "components": [ ...added to the root... ], "children": [ ...added... ],
//     "overrides": { "Body/WheelFL": { "active": false, "MeshRenderer": { ... } } } }
// A second component of the same type is addressed as "Type#1".
// References to objects are paths of names: from the template's root inside a template
// ("" is the root itself), from the scene's top level inside a scene file.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Math.h"
#include "scene/Asset.h"

namespace nitro {

class AssetCache;
class DataNode;
struct DataDocument;
struct FieldInfo;
struct TypeInfo;
class Scene;
class GameObject;
class Transform;

struct FieldSet {
    const FieldInfo* field = nullptr;
    const DataNode* value = nullptr;
    int scope = -1;  // index of the object paths start from; -1: the scene's top level
};

struct ComponentDef {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldSet> fields;
};

struct ObjectDef {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
    int parent = -1;  // index of the parent, -1 for a root
    int end = 0;      // one past the last descendant (objects are in depth-first order)
    std::vector<ComponentDef> components;
};

struct CompiledObjects {
    std::string file;
    bool isScene = false;
    std::vector<ObjectDef> defs;
    std::vector<std::shared_ptr<const DataDocument>> documents;  // keep the data alive
};

class Prefab : public Asset {
  public:
    Prefab() = default;
    explicit Prefab(std::shared_ptr<const CompiledObjects> compiled)
        : compiled_(std::move(compiled)) {}

    // Compiles a template file and checks it by building one copy that never goes live.
    static std::shared_ptr<Prefab> load(AssetCache& assets, const std::string& path);
    static std::shared_ptr<Prefab> fromText(AssetCache& assets, const std::string& json,
                                            const std::string& name);

    GameObject* instantiate(Scene& scene, std::optional<Vec3> position,
                            std::optional<Quat> rotation, Transform* parent) const;
    // A copy in new memory, built but never live, with its parts marked as the template's (for
    // the scene's pool to keep: Scene::keepReady).
    GameObject* buildSpare(Scene& scene) const;
    static GameObject* instantiateCopy(Scene& scene, GameObject& original, Vec3 position,
                                       Quat rotation);

    static std::shared_ptr<const CompiledObjects> compileScene(
        AssetCache& assets, const std::shared_ptr<const DataDocument>& doc);
    static void loadScene(Scene& scene, AssetCache& assets,
                          const std::shared_ptr<const CompiledObjects>& compiled);

    const std::shared_ptr<const CompiledObjects>& compiled() const { return compiled_; }
    const std::string& rootName() const;
    Vec3 position() const;
    Quat rotation() const;

  private:
    std::shared_ptr<const CompiledObjects> compiled_;
};

}  // namespace nitro
