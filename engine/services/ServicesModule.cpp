#include "services/ServicesModule.h"

#include "scene/Engine.h"

namespace nitro {

void registerServicesTypes() {}

void installServicesSystem(Engine& engine) { (void)engine; }

}  // namespace nitro
