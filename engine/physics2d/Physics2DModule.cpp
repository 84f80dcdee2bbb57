#include "physics2d/Physics2DModule.h"

#include "scene/Engine.h"

namespace nitro {

void registerPhysics2DTypes() {}

void installPhysics2DSystem(Engine& engine) { (void)engine; }

}  // namespace nitro
