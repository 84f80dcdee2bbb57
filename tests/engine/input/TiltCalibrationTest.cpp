#include "input/TiltCalibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace nitro;

namespace {

constexpr float kG = 9.81f;

// What the sensor reads in a posture: the opposite of gravity, in the device's axes.
Vec3 readingFor(Vec3 down) { return down.normalized() * -kG; }

// `v` turned by `deg` about `axis` (right-handed).
Vec3 turned(Vec3 v, Vec3 axis, float deg) {
    Vec3 k = axis.normalized();
    float a = deg * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
    return v * c + Vec3::cross(k, v) * s + k * (Vec3::dot(k, v) * (1 - c));
}

struct Posture {
    std::string name;
    Vec3 down;  // gravity's direction in the device's axes while held at rest
    // The axis (device axes) about which the player turns the phone to steer right, and the
    // sense of that turn.
    Vec3 steerAxis;
};

}  // namespace

// Whatever the posture at the run's start, holding it is level and the player's own steering
// gesture gives the tilt of an upright phone turned as far.
TEST(TiltCalibration, EveryPostureSteersFromWhereTheRunStarted) {
    // A steering turn lowers the screen's right edge, as seen from the player's eyes: for a
    // phone facing the player that is a turn about the screen's normal (-z: clockwise as the
    // player sees it); for one lying face up or held overhead, a roll about its long axis.
    const Posture postures[] = {
        {"upright", {0, -1, 0}, {0, 0, -1}},
        // Leaning back, the player turns about the level line that points at them: partly
        // about the screen's normal, partly about its long side.
        {"leaning back 40 degrees", turned({0, -1, 0}, {1, 0, 0}, -40),
         turned({0, 0, -1}, {1, 0, 0}, -40)},
        {"lying flat face up", {0, 0, -1}, {0, 1, 0}},
        {"held overhead, lying on the back", {0, 0, 1}, {0, -1, 0}},
        {"lying on the left side", {-1, 0, 0}, {0, 0, -1}},
        {"lying on the right side", {1, 0, 0}, {0, 0, -1}},
        {"upright, held a little to the right", turned({0, -1, 0}, {0, 0, 1}, 15), {0, 0, -1}},
    };
    for (const Posture& p : postures) {
        TiltCalibration c;
        ASSERT_TRUE(c.calibrate(readingFor(p.down))) << p.name;
        EXPECT_NEAR(c.tilt(readingFor(p.down)), 0, 1e-4f) << p.name;
        // The device turns by +deg about the steering axis, so gravity turns by -deg in its axes.
        for (float deg : {10.0f, 30.0f, -30.0f, 90.0f}) {
            Vec3 now = turned(p.down, p.steerAxis, -deg);
            float want = std::sin(deg * 3.14159265f / 180);
            EXPECT_NEAR(c.tilt(readingFor(now)), want, 1e-3f) << p.name << ", turned " << deg;
        }
    }
}

TEST(TiltCalibration, UncalibratedItIsTheLoweringOfTheRightEdgeAndWeakReadingsCountForNothing) {
    TiltCalibration c;
    EXPECT_NEAR(c.tilt(readingFor({0.5f, -0.866f, 0})), 0.5f, 1e-3f);    // upright, turned right
    EXPECT_NEAR(c.tilt(readingFor({-0.5f, 0, -0.866f})), -0.5f, 1e-3f);  // flat, rolled left
    EXPECT_EQ(c.tilt({0, 0, 0}), 0);
    EXPECT_EQ(c.tilt({0.3f, 0.2f, 0}), 0);  // free fall, or no sensor
    EXPECT_FALSE(c.calibrate({0, 0.5f, 0}));
    EXPECT_FALSE(c.calibrated());
    // Upside down: the screen's right stays the player's right.
    ASSERT_TRUE(c.calibrate(readingFor({0, 1, 0})));
    EXPECT_NEAR(c.tilt(readingFor(turned({0, 1, 0}, {0, 0, -1}, -30))), 0.5f, 1e-3f);
    c.reset();
    EXPECT_NEAR(c.tilt(readingFor({0.5f, -0.866f, 0})), 0.5f, 1e-3f);
}
