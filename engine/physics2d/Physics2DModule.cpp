/*
 * Connects 2D physics to the engine in two steps: one names its types in the registry and
 * registers the material loader, the other creates the system, configures it from the project's
 * data and hands it to the engine.
 */
#include "physics2d/Physics2DModule.h"

#include <filesystem>

#include "physics2d/CircleCollider2D.h"
#include "physics2d/Physics2DSystem.h"
#include "physics2d/PhysicsMaterial2D.h"
#include "physics2d/PolygonCollider2D.h"
#include "physics2d/Rigidbody2D.h"
#include "scene/DataNode.h"
#include "scene/Describe.h"
#include "scene/Engine.h"

namespace nitro {

void registerPhysics2DTypes() {
    TypeRegistry& r = TypeRegistry::instance();
    r.addEnum<RigidbodyType2D>("RigidbodyType2D",
                               {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}});
    r.add<Rigidbody2D>("Rigidbody2D");
    r.add<CircleCollider2D>("CircleCollider2D");
    r.add<PolygonCollider2D>("PolygonCollider2D");
    PhysicsMaterial2D::registerLoader();
}

void installPhysics2DSystem(Engine& engine) {
    // A second call leaves the installed system and its settings as they are.
    if (engine.findSystem<Physics2DSystem>()) return;
    auto system = std::make_unique<Physics2DSystem>();
    // Project-wide settings: the "physics2d" object of build.json (gravity, ignored layer pairs).
    if (!engine.options().assetDir.empty()) {
        std::string path = engine.assets().fullPath("build.json");
        if (std::filesystem::exists(path)) {
            auto doc = loadDataFile(path, "build.json");
            if (const DataNode* settings = doc->root.find("physics2d"))
                system->applySettings(*settings);
        }
    }
    // The settings go in before this, so a DataError from applySettings leaves the engine without
    // the system.
    engine.addSystem(std::move(system));
}

}  // namespace nitro
