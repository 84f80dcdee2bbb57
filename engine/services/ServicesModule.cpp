#include "services/ServicesModule.h"

#include "scene/Engine.h"

namespace nitro {

// The application services are static (Application) and need no component types, assets or
// per-frame step.
void registerServicesTypes() {}

void installServicesSystem(Engine& engine) { (void)engine; }

}  // namespace nitro
