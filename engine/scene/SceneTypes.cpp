/*
 * Registers two component types by name and a loader for Prefab assets, which builds templates
 * from a path.
 */
#include "scene/SceneTypes.h"

#include "scene/Asset.h"
#include "scene/Describe.h"
#include "scene/LifecycleLogger.h"
#include "scene/Prefab.h"
#include "scene/Transform.h"

namespace nitro {

void registerSceneTypes() {
    TypeRegistry::instance().add<Transform>("Transform");
    TypeRegistry::instance().add<LifecycleLogger>("LifecycleLogger");
    AssetCache::registerLoader<Prefab>([](AssetCache& cache, const std::string& path,
                                          const DataNode* inlineNode,
                                          const DataNode& where) -> std::shared_ptr<Asset> {
        // Templates load from a path alone, so an inline node is refused with an error giving its
        // file and place.
        if (inlineNode)
            throw DataError(where.file(), where.path(), "a template is named by its path");
        return Prefab::load(cache, path);
    });
}

}  // namespace nitro
