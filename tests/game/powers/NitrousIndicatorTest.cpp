/*
 * Checks how the nitrous stock is loaded, burned and shown. A run takes its stock from Settings as
 * the scene loads and then keeps it in the static NitrousCount, so Settings have to be written
 * before the load, which start() does. The tests then change the static directly and begin a burn
 * with the up key or by setting isNitrousOn.
 */
#include "game/powers/NitrousIndicator.h"

#include <gtest/gtest.h>

#include "game/RacerRig.h"
#include "game/bike/playerBIKEControl.h"
#include "game/core/SettingsKeys.h"
#include "game/hud/TiltTuto.h"
#include "render/TextMesh.h"
#include "settings/Settings.h"

using namespace nitro;
using namespace nitro::test;

namespace {

class NitrousTest : public ::testing::Test {
  protected:
    // A negative `recovery` leaves that key untouched, while 0 or more is stored, so 0 is a real
    // value and not the same as none.
    void start(int stored, int recovery = -1) {
        Settings::setInt(keys::kNitrousCount, stored);
        if (recovery >= 0) Settings::setInt(keys::kNitrousCountRecovery, recovery);
        rig.load();
        rig.get<TiltTuto>("HUD/TutorialParent/Tutorial")->controller = nullptr;
        rig.frames(1);
        // Fetched anew on each start, since the load replaces the scene that held the indicator
        // before.
        meter = NitrousIndicator::Static.get();
        ASSERT_NE(meter, nullptr);
    }
    std::string shown() { return rig.get<TextMesh>("HUD/NitrousUi/NitrousMeter")->text(); }
    void nitrousKey(bool down) {
        if (down)
            rig.t().input().keyDown(Key::UpArrow);
        else
            rig.t().input().keyUp(Key::UpArrow);
        rig.frames(1);
    }

    RacerRig rig;
    NitrousIndicator* meter = nullptr;
};

}  // namespace

TEST_F(NitrousTest, AStockOfOneCannotStartABurn) {
    start(1);
    nitrousKey(true);
    rig.frames(1);
    EXPECT_FALSE(meter->isNitrousOn);
    EXPECT_EQ(playerBIKEControl::isDoubleSpeed, 1.0f);
    // Exactly 1 is not enough for a burn, and the refused attempt takes nothing.
    EXPECT_EQ(NitrousIndicator::NitrousCount, 1.0f);
}

TEST_F(NitrousTest, ABurnRunsWhileTheStockIsAboveOneAndStopsOnTheFrameItDropsToOne) {
    start(0);
    // Only 0.2 above the limit: at 10 units per second that lasts about 0.02 s, so the burn ends
    // within a few frames.
    NitrousIndicator::NitrousCount = 1.2f;
    nitrousKey(true);
    ASSERT_TRUE(meter->isNitrousOn);
    // 10 units per second: frame by frame until the stock is at or below 1.
    float last = NitrousIndicator::NitrousCount;
    int burning = 0;
    // The cap of 60 frames ends the loop if the burn never stops; the check after it then fails
    // instead of the test hanging.
    while (meter->isNitrousOn && burning < 60) {
        rig.frames(1);
        const float now = NitrousIndicator::NitrousCount;
        if (meter->isNitrousOn) {
            EXPECT_GT(now, 1.0f);
            EXPECT_EQ(playerBIKEControl::isDoubleSpeed, 1.8f);
        } else {
            EXPECT_LE(now, 1.0f);
            EXPECT_GT(last, 1.0f);  // it stopped on the very frame it got there
            EXPECT_EQ(playerBIKEControl::isDoubleSpeed, 1.0f);
        }
        last = now;
        ++burning;
    }
    EXPECT_FALSE(meter->isNitrousOn);
    // The key is still held during these frames, yet a stock at or below 1 starts no new burn.
    rig.frames(10);
    EXPECT_EQ(NitrousIndicator::NitrousCount, last);  // idle: the stock stays
}

TEST_F(NitrousTest, AStockAboveAHundredIsShownUntilTheFirstBurningFrameClampsIt) {
    start(10);
    NitrousIndicator::NitrousCount = 130;
    // No frame has run since the assignment, so the text is refreshed by hand.
    meter->UpdateNitrousDisplay();
    EXPECT_EQ(shown(), "130");
    rig.frames(5);
    EXPECT_EQ(NitrousIndicator::NitrousCount, 130);  // no burn: nothing changes
    // Setting the flag skips the key. What one frame burns leaves 130 well above 100, so the clamp
    // decides and the result is exactly 100.
    meter->isNitrousOn = true;
    rig.frames(1);
    EXPECT_EQ(NitrousIndicator::NitrousCount, 100);
    EXPECT_EQ(shown(), "100");
}

TEST_F(NitrousTest, TheCountIsRoundedHalfToEvenAndPaddedToThreeDigits) {
    start(0);
    // Both 7.5 and 8.5 give 008, because a half goes to the even neighbour. 130 shows that the
    // display has no upper limit.
    const std::pair<float, const char*> cases[] = {{0, "000"},    {7.4f, "007"}, {7.5f, "008"},
                                                   {8.5f, "008"}, {0.6f, "001"}, {99.5f, "100"},
                                                   {130, "130"}};
    for (auto [stock, text] : cases) {
        NitrousIndicator::NitrousCount = stock;
        meter->UpdateNitrousDisplay();
        EXPECT_EQ(shown(), text) << stock;
        EXPECT_EQ(NitrousIndicator::NitrousCount, stock);  // the display never changes the stock
    }
}

TEST_F(NitrousTest, TheRunStartsFromTheStoredStockOrTheLostRunsAndNeverWritesItBack) {
    struct Case {
        int stored, recovery;
        float stock;
    };
    // The recovery value wins whenever it exists: 37 over a stored 20, and 5 over a stored 0. With
    // -1 there is none and the stored 20 counts.
    for (const Case& c : {Case{20, -1, 20}, Case{20, 37, 37}, Case{0, 5, 5}}) {
        // A value left by the case before would win over the stored stock, and start() does not
        // remove it when given -1.
        Settings::deleteKey(keys::kNitrousCountRecovery);
        start(c.stored, c.recovery);
        EXPECT_EQ(NitrousIndicator::NitrousCount, c.stock) << c.recovery;
        meter->isNitrousOn = true;
        rig.seconds(0.5f);
        EXPECT_LT(NitrousIndicator::NitrousCount, c.stock);
        EXPECT_EQ(Settings::getInt(keys::kNitrousCount), c.stored);
    }
}

TEST_F(NitrousTest, PausingAndResumingKeepsTheStockOfTheRun) {
    start(20);
    meter->isNitrousOn = true;
    rig.seconds(0.5f);
    meter->isNitrousOn = false;
    const float left = NitrousIndicator::NitrousCount;
    ASSERT_LT(left, 20);
    ASSERT_TRUE(rig.t().tap("pauseIngame"));
    ASSERT_TRUE(rig.t().tap("resume"));
    rig.frames(1);
    // Had the run been set up again, the stock would be back at 20 and the indicator would be
    // another object.
    EXPECT_EQ(NitrousIndicator::NitrousCount, left);
    EXPECT_EQ(NitrousIndicator::Static.get(), meter);
}
