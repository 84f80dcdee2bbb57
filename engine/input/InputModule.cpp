/*
 * Gives an engine its InputSystem unless it has one, so repeated calls change nothing.
 */
#include "input/InputModule.h"

#include "input/Input.h"
#include "scene/Engine.h"

namespace nitro {

void registerInputTypes() {}

void installInputSystem(Engine& engine) {
    if (!engine.findSystem<InputSystem>()) engine.addSystem(std::make_unique<InputSystem>());
}

}  // namespace nitro
