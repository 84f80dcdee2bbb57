#pragma once
// A shot-search player for the golf scene: before each stroke it tries candidate shots on the
// real scene (the same input a player gives, the same physics, wind and ground), puts the ball
// back after each try, and then plays the best one for real. A try does not complete a hole
// (the current ground's generator is held off while it runs); it ends when the ball rests,
// leaves the screen or lies still in the cup.
//
// Strokes are topped up so the game never ends while the bot plays; it counts its own strokes
// per hole.

#include <cstdint>
#include <string>
#include <vector>

#include "GolfRig.h"

namespace nitro::test {

class ShotBot {
  public:
    struct Shot {
        float angle = 45;   // degrees, of the drag (the ball flies along it)
        float length = 10;  // world units of drag
    };
    struct Outcome {
        bool holed = false;
        bool out = false;  // left the screen (put back at the start)
        Vec3 rest;
        float miss = 0;  // how far from the cup's middle it stopped (large when out)
    };

    // A shot played for real and how long the ball took to rest after it (and the camera to
    // settle, after a hole).
    struct Played {
        Shot shot;
        float seconds = 0;
        float sunkAfter = -1;  // seconds after the shot that the hole was completed, or -1
    };

    explicit ShotBot(GolfRig& rig) : g_(rig) {}

    // Plays the current hole until it is sunk or `maxStrokes` were played; returns the strokes
    // played (maxStrokes + 1 when it gave up).
    int playHole(int maxStrokes = 15);
    // Tries one shot from where the ball rests and puts the ball back.
    Outcome trial(const Shot& shot);
    // The best shot it finds from here.
    Shot search();
    int trials() const { return trials_; }
    const std::vector<Played>& played() const { return played_; }
    // The drag of a shot in screen pixels, from `from`.
    Vec2 dragEnd(const Shot& s, Vec2 from);

  private:
    Vec3 cupMiddle();
    Outcome evaluate(const Vec3& cup);
    void restore(const Vec3& at, int strokes);

    GolfRig& g_;
    int trials_ = 0;
    std::vector<Played> played_;
};

}  // namespace nitro::test
