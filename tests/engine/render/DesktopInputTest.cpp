/*
 * Checks the two ways input leaves DesktopInput. Held keys, the stick and sensor readings become
 * one tilt value, stepped by advanceTilt, while key, pointer and finger events wait in order until
 * poll hands them to an InputFeed. A recording feed turns those calls into strings, so a test can
 * compare the whole sequence at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/DesktopInput.h"

using namespace nitro;

namespace {
struct RecordingFeed : InputFeed {
    std::vector<std::string> log;
    Vec3 accel;
    void keyDown(Key k) override { log.push_back("down " + keyName(k)); }
    void keyUp(Key k) override { log.push_back("up " + keyName(k)); }
    void pointerDown(Vec2 p) override {
        log.push_back("press " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    void pointerMove(Vec2 p) override { log.push_back("move"); }
    void pointerUp(Vec2 p) override { log.push_back("release"); }
    void acceleration(Vec3 v) override {
        accel = v;
        // Logged so that the check for an empty log also notices a tilt sent by poll.
        log.push_back("tilt");
    }
};
}  // namespace

TEST(DesktopInput, TiltLeansLikeAPhoneAndTheArrowsNeverTilt) {
    DesktopInput in;
    in.keyDown(Key::D);
    float t = 0;
    float after = 0;
    while (t < DesktopInput::kTiltRiseSeconds * 0.5f) t += 0.01f, after = in.advanceTilt(0.01f);
    EXPECT_GT(after, 0.3f);
    EXPECT_LT(after, 0.7f);  // still leaning, not snapped
    for (int i = 0; i < 30; ++i) in.advanceTilt(0.01f);
    EXPECT_FLOAT_EQ(in.tilt(), 1.0f);
    in.keyUp(Key::D);
    for (int i = 0; i < 30; ++i) in.advanceTilt(0.01f);
    EXPECT_FLOAT_EQ(in.tilt(), 0.0f);
    in.keyDown(Key::A);
    for (int i = 0; i < 50; ++i) in.advanceTilt(0.01f);
    EXPECT_FLOAT_EQ(in.tilt(), -1.0f);
    in.keyUp(Key::A);
    in.keyDown(Key::LeftArrow);
    in.keyDown(Key::RightArrow);
    // A was released at full tilt, so this half second also covers the way back from -1 to 0.
    for (int i = 0; i < 50; ++i) in.advanceTilt(0.01f);
    EXPECT_FLOAT_EQ(in.tilt(), 0.0f);
    in.setStick(-0.5f);
    for (int i = 0; i < 50; ++i) in.advanceTilt(0.01f);
    EXPECT_FLOAT_EQ(in.tilt(), -0.5f);
    // A phone upright with its right edge lowered: gravity pulls towards +x and down.
    in.setSensorReading(Vec3{-0.8f, 0.6f, 0} * 9.81f);
    // The result is -x over the reading's length: 7.848 / 9.81 = 0.8. One step is enough although
    // the stick is still at -0.5, so a sensor reading overrides the stick and is not eased in.
    EXPECT_NEAR(in.advanceTilt(0.01f), 0.8f, 1e-5f);
}

TEST(DesktopInput, EventsArriveInOrderAndARestingTiltIsNotRepeated) {
    DesktopInput in;
    RecordingFeed feed;
    in.pointerDown({10, 20});
    in.pointerMove({12, 20});
    in.keyDown(Key::Escape);
    in.pointerUp({12, 20});
    in.poll(feed);
    EXPECT_EQ(feed.log,
              (std::vector<std::string>{"press 10,20", "move", "down Escape", "release"}));
    feed.log.clear();
    in.poll(feed);
    EXPECT_TRUE(feed.log.empty());  // an automation script's tilt stays untouched
    in.keyDown(Key::Space);
    // Escape is still held from the first poll, which drained the events but not the held keys, so
    // both keys get an up.
    in.releaseAll();
    in.poll(feed);
    // Losing focus lets go of everything still held.
    EXPECT_EQ(feed.log, (std::vector<std::string>{"down Space", "up Escape", "up Space"}));
}

TEST(DesktopInput, FingersPassThroughAndLosingFocusLiftsThem) {
    struct Fingers : RecordingFeed {
        void fingerDown(int f, Vec2) override { log.push_back("finger down " + std::to_string(f)); }
        void fingerUp(int f, Vec2) override { log.push_back("finger up " + std::to_string(f)); }
    } feed;
    DesktopInput in;
    in.pointerDown({1, 1});
    in.fingerDown(4, {50, 60});
    // Called before any poll, so the releases must queue behind the presses instead of replacing
    // them.
    in.releaseAll();
    in.poll(feed);
    EXPECT_EQ(feed.log,
              (std::vector<std::string>{"press 1,1", "finger down 4", "release", "finger up 4"}));
}

TEST(DesktopInput, ASensorIsMeasuredFromThePostureOfTheLastCalibration) {
    DesktopInput in;
    in.calibrateTilt();  // before any reading: the first reading is level
    const Vec3 onTheLeftSide{9.81f, 0, 0};
    in.setSensorReading(onTheLeftSide);
    EXPECT_NEAR(in.advanceTilt(0.01f), 0, 1e-5f);
    // Level is now (1, 0), and this reading is 30 degrees away from it: sin 30 = 0.5.
    in.setSensorReading(Vec3{0.866f, 0.5f, 0} * 9.81f);  // turned 30 degrees clockwise
    EXPECT_NEAR(in.advanceTilt(0.01f), 0.5f, 1e-3f);
    in.setSensorReading(Vec3{0, 1, 0} * 9.81f);  // upright again
    in.calibrateTilt();
    EXPECT_NEAR(in.advanceTilt(0.01f), 0, 1e-5f);
}
