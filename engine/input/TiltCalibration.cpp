#include "input/TiltCalibration.h"

#include <algorithm>
#include <cmath>

namespace nitro {

namespace {

// Gravity's direction in the device's axes for a device held upright (portrait).
constexpr Vec3 kUprightDown{0, -1, 0};

}  // namespace

bool TiltCalibration::calibrate(Vec3 reading) {
    float length = reading.length();
    if (!(length >= kMinimumReading)) return false;
    Vec3 down = reading * (-1.0f / length);
    Vec3 k = Vec3::cross(down, kUprightDown);
    float s = k.length();
    float c = Vec3::dot(down, kUprightDown);
    if (s > 1e-6f) {
        axis_ = k * (1.0f / s);
    } else {
        // Already upright, or upside down: then half a turn about the screen's normal, so
        // that the screen's right stays the player's right.
        axis_ = {0, 0, 1};
        s = 0;
        c = c >= 0 ? 1.0f : -1.0f;
    }
    sin_ = s;
    cos_ = c;
    calibrated_ = true;
    return true;
}

float TiltCalibration::tilt(Vec3 reading) const {
    float length = reading.length();
    if (!(length >= kMinimumReading)) return 0;
    Vec3 down = reading * (-1.0f / length);
    if (calibrated_) {
        // Rodrigues' rotation of `down` about axis_.
        Vec3 k = axis_;
        down = down * cos_ + Vec3::cross(k, down) * sin_ + k * (Vec3::dot(k, down) * (1 - cos_));
    }
    return std::clamp(down.x, -1.0f, 1.0f);
}

}  // namespace nitro
