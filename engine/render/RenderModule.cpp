#include "render/RenderModule.h"

#include "scene/Engine.h"

namespace nitro {

void registerRenderTypes() {}

void installRenderSystem(Engine& engine) { (void)engine; }

}  // namespace nitro
