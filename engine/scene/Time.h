#pragma once
// Frame time of the running engine. Scaled values stop when the time scale is 0; unscaled
// ones never do. Inside fixed steps deltaTime() is the fixed step.

#include <cstdint>

namespace nitro {

struct TimeState {
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real (or simulated) seconds since start
    double fixedTime = 0;     // scaled time of the last fixed step
    float deltaTime = 0;      // scaled, capped frame time
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
};

class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static float timeScale();
    static void setTimeScale(float scale);  // negative values are taken as 0
    static uint64_t frameCount();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);  // -1: the display's rate
    static TimeState& state();
};

}  // namespace nitro
