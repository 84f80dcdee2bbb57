#pragma once
// Turns a device's acceleration reading into the game's tilt: -1 (left edge lowered) .. +1
// (right edge lowered), the accelerometer x that the game reads.
//
// A reading is in m/s^2 along the device's axes as phones and browsers report them: x to the
// right of the screen, y to its top, z out of its face; a device at rest reads the opposite of
// gravity (lying face up it reads z = +9.81).
//
// Uncalibrated, level is the device held upright or lying flat: the tilt is how far its x axis
// points down. calibrate() takes the posture held now as level instead: the reading is turned
// by the smallest rotation that takes that posture's gravity to the upright one's, so a
// player lying on the side or on the back, or leaning the phone, steers from there.

#include "core/Math.h"

namespace nitro {

class TiltCalibration {
  public:
    // Below this the reading carries no direction (no sensor, free fall).
    static constexpr float kMinimumReading = 1.0f;  // m/s^2

    // Takes `reading` as level. False, and nothing changes, when it is too weak to tell.
    bool calibrate(Vec3 reading);
    void reset() { calibrated_ = false; }
    bool calibrated() const { return calibrated_; }

    // The tilt for a reading, clamped to -1 .. 1; 0 for a reading too weak to tell.
    float tilt(Vec3 reading) const;

  private:
    bool calibrated_ = false;
    // The rotation taking the level posture's gravity to the upright one's: about axis_ by
    // the angle whose cosine and sine these are.
    Vec3 axis_{1, 0, 0};
    float cos_ = 1, sin_ = 0;
};

}  // namespace nitro
