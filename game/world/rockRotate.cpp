/*
 * Adds a random multiple of 10 degrees to the object's yaw at start.
 */
#include "game/world/rockRotate.h"

#include "core/Random.h"
#include "scene/Describe.h"
#include "scene/Engine.h"

namespace nitro {

void rockRotate::describe(Describe<rockRotate>&) {}

void rockRotate::start() {
    transform().rotate(Vec3::up(), 10.0f * Random::range(0, 36), Space::Self);
    // Destroys this component only; the rock itself stays.
    destroy(*this);
}

}  // namespace nitro
