#include "tween/TweenModule.h"

#include "scene/Engine.h"
#include "tween/TweenSystem.h"

namespace nitro {

// Tweens have no component types or assets: game code requests them through Tween.
void registerTweenTypes() {}

void installTweenSystem(Engine& engine) {
    if (!engine.findSystem<TweenSystem>()) engine.addSystem(std::make_unique<TweenSystem>());
}

}  // namespace nitro
