#pragma once
// A racer gameplay scene ridden at the load of a long run, for benchmarks: the bike rides as a
// ghost (its collider a trigger, the ghost flag held on) so the run never ends, weaves across
// the lanes, and traffic, coins, pick-ups, props and road blocks all go live.
//
//   HighwayRide ride({.scene = "highWayGameplay"});
//   ride.warmUp(45);          // simulated seconds, to reach a full road
//   for (...) ride.step();    // one frame of 1/60 s

#include <cstddef>
#include <memory>
#include <string>

#include "scene/Engine.h"

namespace nitro {

class InputSystem;

class HighwayRide {
  public:
    struct Options {
        std::string scene = "highWayGameplay";
        bool window = false;  // a real window (needs a display) instead of headless
        bool vsync = true;    // with a window: pace frames to the display
        std::string dataDir;  // empty: a fresh folder under the temporary directory, removed after
        uint64_t seed = 1;
    };
    explicit HighwayRide(Options options);
    ~HighwayRide();

    Engine& engine() { return *engine_; }
    // Rides `seconds` of simulated time (at 1/60 s a frame).
    void warmUp(double seconds);
    // One frame of 1/60 s; with a window its events are handled first. False once it closed.
    bool step();
    int frame() const { return frame_; }
    size_t peakObjects() const { return peak_; }

  private:
    Options options_;
    std::string data_;
    std::unique_ptr<Engine> engine_;
    InputSystem* input_ = nullptr;
    int frame_ = 0;
    size_t peak_ = 0;
};

}  // namespace nitro
