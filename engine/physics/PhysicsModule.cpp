#include "physics/PhysicsModule.h"

#include <filesystem>

#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/MeshCollider.h"
#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "scene/DataNode.h"
#include "scene/Describe.h"
#include "scene/Engine.h"

namespace nitro {

// Mesh assets are loaded by the renderer's loader; a mesh collider only reads the geometry.
void registerPhysicsTypes() {
    TypeRegistry& r = TypeRegistry::instance();
    r.add<Rigidbody>("Rigidbody");
    r.add<BoxCollider>("BoxCollider");
    r.add<SphereCollider>("SphereCollider");
    r.add<CapsuleCollider>("CapsuleCollider");
    r.add<MeshCollider>("MeshCollider");
}

void installPhysicsSystem(Engine& engine) {
    if (engine.findSystem<PhysicsSystem>()) return;
    auto system = std::make_unique<PhysicsSystem>();
    // Project-wide settings: the "physics" object of build.json (gravity, ignored layer pairs).
    const std::string& dir = engine.options().assetDir;
    if (!dir.empty()) {
        std::string path = engine.assets().fullPath("build.json");
        if (std::filesystem::exists(path)) {
            auto doc = loadDataFile(path, "build.json");
            if (const DataNode* settings = doc->root.find("physics"))
                system->applySettings(*settings);
        }
    }
    engine.addSystem(std::move(system));
}

}  // namespace nitro
