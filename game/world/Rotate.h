#pragma once
// Spins coins (about their own z axis) and power-ups (about their own y axis).

#include "scene/Component.h"

namespace nitro {

template <class T>
class Describe;

class Rotate : public Behaviour {
  public:
    enum class PowerUpState : int { COINS = 0, POWERUPS = 1, DEFAULT = 2 };
    float rotationsPerMinute = 10;  // spins at rotationsPerMinute x 16 degrees per second
    PowerUpState m_PowerUpState = PowerUpState::COINS;

    static void describe(Describe<Rotate>& d);
    void update() override;
};

}  // namespace nitro
