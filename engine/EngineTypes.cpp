#include "EngineTypes.h"

#include "scene/SceneTypes.h"

namespace nitro {

void registerEngineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerSceneTypes();
}

void installEngineSystems(Engine& engine) { (void)engine; }

}  // namespace nitro
