/*
 * Turns the object a little each frame about an axis chosen by its state; DEFAULT leaves it still.
 */
#include "game/world/Rotate.h"

#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

namespace nitro {

void Rotate::describe(Describe<Rotate>& d) {
    d.field("rotationsPerMinute", &Rotate::rotationsPerMinute)
        .field("m_PowerUpState", &Rotate::m_PowerUpState);
}

void Rotate::update() {
    // At 10 this makes 160 degrees per second, or 3.2 degrees in a frame of 0.02 seconds.
    float deg = rotationsPerMinute * 16 * Time::deltaTime();
    if (m_PowerUpState == PowerUpState::COINS)
        transform().rotate(Vec3::forward(), deg, Space::Self);
    else if (m_PowerUpState == PowerUpState::POWERUPS)
        transform().rotate(Vec3::up(), deg, Space::Self);
}

}  // namespace nitro
