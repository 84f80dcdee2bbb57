#include "services/ServicesModule.h"

#include "scene/Engine.h"
#include "services/ServicesSystem.h"

namespace nitro {

// The services are static facades (Application, GameServices): no component types or assets.
void registerServicesTypes() {}

void installServicesSystem(Engine& engine, ServicesOptions options) {
    if (!engine.findSystem<ServicesSystem>())
        engine.addSystem(std::make_unique<ServicesSystem>(options.signInAtStart));
}

}  // namespace nitro
