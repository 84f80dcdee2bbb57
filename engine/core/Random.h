#pragma once
// The engine's random numbers: one seedable generator for the whole process, so a run with a
// fixed seed draws the same numbers in the same order.

#include <cstdint>

#include "core/Math.h"

namespace nitro {

class Random {
  public:
    static void seed(uint64_t seed);
    // Uniform integer in [a, b): the upper bound is never drawn; [a, a) and a > b give a.
    static int range(int a, int b);
    // Uniform float in [a, b], both bounds included.
    static float range(float a, float b);
    // Uniform float in [0, 1].
    static float value();
    // A point inside the sphere of radius 1 (uniform in volume).
    static Vec3 insideUnitSphere();
    static Vec2 insideUnitCircle();

    static uint32_t nextU32();
};

}  // namespace nitro
