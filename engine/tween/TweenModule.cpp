#include "tween/TweenModule.h"

#include "scene/Engine.h"

namespace nitro {

void registerTweenTypes() {}

void installTweenSystem(Engine& engine) { (void)engine; }

}  // namespace nitro
