/*
 * Runs the ghost countdown in the racing scene and reads it from the text of the meter. A pick-up
 * is staged by handing the bike a trigger collider; after that frames are played and the text is
 * sampled against game time. The display reaches 000 nine seconds after the pick-up, not ten, and
 * the time limits in the tests are set around that.
 */
#include "game/powers/GhostIndicator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/RacerRig.h"
#include "game/bike/playerBIKEControl.h"
#include "game/hud/TiltTuto.h"
#include "physics/BoxCollider.h"
#include "render/TextMesh.h"

using namespace nitro;
using namespace nitro::test;

namespace {

class GhostCountdownTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.load();
        rig.get<TiltTuto>("HUD/TutorialParent/Tutorial")->controller = nullptr;
        rig.frames(2);
    }
    std::string shown() { return rig.get<TextMesh>("HUD/GhostUi/GhostMeter")->text(); }
    // The bike picks up a ghost: the display starts with it.
    void pickUp() {
        GameObject* g = rig.scene().createObject("GhostPickup");
        // Far to the side, so that the bike meets it through the direct call below and not by
        // riding into it.
        g->transform().setPosition({500, 0, 0});
        auto* c = g->addComponent<BoxCollider>();
        c->setIsTrigger(true);
        rig.bike()->onTriggerEnter(*c);
    }
    // Frames until `seconds` of game time have passed, with the text of each frame.
    std::vector<std::pair<double, std::string>> watch(double from, float seconds) {
        std::vector<std::pair<double, std::string>> out;
        // Rounded rather than cut off, so that a small float error in the division does not cost a
        // frame.
        const int n = static_cast<int>(std::lround(seconds / rig.t().frameTime()));
        for (int i = 0; i < n; ++i) {
            rig.frames(1);
            out.push_back({Time::timeAsDouble() - from, shown()});
        }
        return out;
    }

    RacerRig rig;
};

}  // namespace

TEST_F(GhostCountdownTest, ShowsNothingLeftWhenItBecomesActive) {
    EXPECT_EQ(shown(), "000");
    EXPECT_FALSE(GhostIndicator::Static->isGhostOn);
}

TEST_F(GhostCountdownTest, CountsDownFromTenAndShowsNothingLeftFromNineSecondsOn) {
    const double t0 = Time::timeAsDouble();
    pickUp();
    auto seen = watch(t0, 10.5f);
    EXPECT_EQ(seen.front().second, "010");
    // One above the first value shown, so the first comparison holds.
    int last = 11;
    double zeroAt = -1;
    bool sawTwo = false;
    for (auto& [t, text] : seen) {
        const int v = std::stoi(text);
        EXPECT_LE(v, last) << t;  // never counts up
        last = v;
        sawTwo = sawTwo || text == "002";
        if (text == "000" && zeroAt < 0) zeroAt = t;
    }
    // The text has to pass through 002, so it cannot have leapt to zero from a higher number. Zero
    // may then come on the first frame at or after nine seconds, hence the window of one frame;
    // 1e-6 absorbs the error of summed frame times.
    EXPECT_TRUE(sawTwo);
    EXPECT_GE(zeroAt, 9.0 - 1e-6);
    EXPECT_LT(zeroAt, 9.0 + rig.t().frameTime() + 1e-6);
    EXPECT_FALSE(GhostIndicator::Static->isGhostOn);
    // The power itself lasts the full ten seconds.
    EXPECT_FALSE(playerBIKEControl::_gFlag);
}

TEST_F(GhostCountdownTest, PausingFreezesTheCountdownAndResumingGoesOnFromThere) {
    const double t0 = Time::timeAsDouble();
    pickUp();
    rig.seconds(3.2f);
    // After 3.2 s, 6.8 of the ten seconds are left, shown as 007.
    ASSERT_EQ(shown(), "007");
    ASSERT_TRUE(rig.t().tap("pauseIngame"));
    ASSERT_EQ(Time::timeScale(), 0);
    // Had the countdown gone on, 3.2 + 5 = 8.2 s would have passed and the text would be far below
    // 007.
    rig.seconds(5);
    ASSERT_TRUE(rig.t().tap("resume"));
    rig.frames(1);
    EXPECT_EQ(shown(), "007");
    EXPECT_TRUE(GhostIndicator::Static->isGhostOn);
    // Nine seconds of game time (which stood still while paused) after the pick-up it shows
    // nothing left.
    double zeroAt = -1;
    // 3.2 s were played before the pause, so 6.5 more reach about 9.7 s, just past the expected
    // zero.
    for (auto& [t, text] : watch(t0, 6.5f))
        if (text == "000" && zeroAt < 0) zeroAt = t;
    EXPECT_GE(zeroAt, 9.0 - 1e-6);
    EXPECT_LT(zeroAt, 9.0 + rig.t().frameTime() + 1e-6);
}

TEST_F(GhostCountdownTest, ASecondPickUpRestartsTheCountdown) {
    pickUp();
    rig.seconds(6);
    ASSERT_EQ(shown(), "004");
    pickUp();
    rig.frames(1);
    EXPECT_EQ(shown(), "010");
    // The first countdown would have run out three seconds after the second pick-up. The restarted
    // one still shows something at 8.5 s and nothing at 9.1 s.
    rig.seconds(8.5f);
    EXPECT_NE(shown(), "000");
    rig.seconds(0.6f);
    EXPECT_EQ(shown(), "000");
}
