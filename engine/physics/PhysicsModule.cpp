#include "physics/PhysicsModule.h"

#include "scene/Engine.h"

namespace nitro {

void registerPhysicsTypes() {}

void installPhysicsSystem(Engine& engine) { (void)engine; }

}  // namespace nitro
