/*
 * Checks when the tilt tutorial is shown and how it delays the ride, how its hint appears, and how
 * screenshots are numbered. The tests steer it through saved counters and step time to just before
 * and just after an expected change. Unlike other tests of the panel, these leave the tutorial its
 * controller, because starting the ride is part of what they check.
 */
#include "game/hud/TiltTuto.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/RacerRig.h"
#include "game/core/GamePlayController.h"
#include "game/core/SettingsKeys.h"
#include "game/hud/takeScreenShot.h"
#include "render/RenderSystem.h"
#include "render/Screen.h"
#include "settings/Settings.h"

using namespace nitro;
using namespace nitro::test;

namespace {

class TutorialTest : public ::testing::Test {
  protected:
    // The ride counts as started once the controller has its traffic call scheduled, which can be
    // seen before any car exists.
    bool riding() { return rig.controller()->isInvoking("generateTrafficBIKEs"); }
    GameObject* tutorial() { return rig.find("HUD/TutorialParent/Tutorial"); }
    RacerRig rig;
};

}  // namespace

TEST_F(TutorialTest, TheFirstThreeRunsShowItForThreeSecondsBeforeTheRideAndLaterRunsStartAtOnce) {
    // The settings are kept between the loads, so the play count grows from run to run and stops
    // at 3.
    for (int run = 1; run <= 5; ++run) {
        rig.load();
        rig.frames(2);
        const bool shows = run <= 3;
        EXPECT_EQ(Settings::getInt(keys::kTiltPlayTimes), std::min(run, 3)) << run;
        EXPECT_EQ(tutorial() != nullptr, shows) << run;
        EXPECT_EQ(riding(), !shows) << run;
        if (!shows) continue;
        // The two frames above and these 2.9 seconds stay under three seconds; the next 0.15 pass
        // it.
        rig.seconds(2.9f);
        EXPECT_FALSE(riding()) << run;
        EXPECT_EQ(rig.countNamed("car"), 0);
        rig.seconds(0.15f);
        EXPECT_EQ(tutorial(), nullptr) << run;
        EXPECT_TRUE(riding()) << run;
    }
}

TEST_F(TutorialTest, TheHintPopsUpAfterOneSecond) {
    // Two earlier runs make this the third, the last that still shows the tutorial.
    Settings::setInt(keys::kTiltPlayTimes, 2);
    rig.load();
    rig.frames(1);
    Transform& hint = tutorial()->transform().find("Hint")->gameObject().transform();
    EXPECT_EQ(tutorial()->transform().localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(hint.localScale(), Vec3(0, 0, 0));
    rig.seconds(0.95f);
    EXPECT_EQ(hint.localScale(), Vec3(0, 0, 0));
    rig.seconds(0.6f);
    EXPECT_EQ(hint.localScale(), Vec3(2, 2, 2));  // the designed scale
    EXPECT_EQ(Settings::getInt(keys::kTiltPlayTimes), 3);
}

TEST_F(TutorialTest, EachPressOfGWritesTheNextNumberedScreenshot) {
    rig.load();
    // The stored number is the next one to use: from 5, two presses write 5 and 6 and leave 7.
    Settings::setInt(keys::kScreenshotNumber, 5);
    rig.scene().createObject("Shooter")->addComponent<takeScreenShot>();
    rig.frames(1);
    for (int i = 0; i < 2; ++i) {
        rig.t().input().keyDown(Key::G);
        rig.frames(1);
        // The key is lifted for a frame, so that the second round is a new press and not one long
        // hold.
        rig.t().input().keyUp(Key::G);
        rig.frames(1);
    }
    EXPECT_EQ(Settings::getInt(keys::kScreenshotNumber), 7);
    RenderSystem::find(rig.t().engine())->finishScreenshots();
    for (int n : {5, 6}) {
        const std::string file = Screen::capturePath(str("ScreenShot-640X1136-", n, ".png"));
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
    EXPECT_EQ(rig.scene().findObjectOfType<takeScreenShot>()->resolution, "640X1136");
}
