// Every screen and every action of the racer is heard, in the real scenes: the menu music, a
// click on every menu and in-run button, the purchase popup's answers, the ride's engine and
// music, the nitrous boost, the close-call award, the crash and the run-end counts. Voices
// are counted on the engine's mixer (the null twin moves them through their clips in game
// time, as a sound card would).

#include <gtest/gtest.h>

#include <string>

#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "game/RacerRig.h"
#include "game/bike/playerBIKEControl.h"
#include "game/core/GamePlayController.h"
#include "game/core/SettingsKeys.h"
#include "game/hud/UIControl.h"
#include "game/menus/BIKESelection.h"
#include "settings/Settings.h"

using namespace nitro;
using namespace nitro::test;

namespace {

class RacerSounds : public ::testing::Test {
  protected:
    size_t voices() { return AudioSystem::current()->mixer().voiceCount(); }
    // Presses the object named `name` for a frame and says whether a sound started, then lifts
    // the pointer where it is (some buttons act on the press and are gone by then).
    bool heardOnPress(const std::string& name) {
        t.frames(8);  // the last click is over
        const size_t before = voices();
        const auto at = t.pointOf(name);
        EXPECT_TRUE(at && t.press(name)) << name;
        const bool heard = voices() > before;
        if (at) t.input().pointerUp(*at);
        t.frames(1);
        return heard;
    }
    bool heardOnRelease(const std::string& name) {
        EXPECT_TRUE(t.press(name)) << name;
        t.frames(6);  // the press's own click, if any, is over
        const size_t before = voices();
        EXPECT_TRUE(t.release(name)) << name;
        return voices() > before;
    }
    bool playing(const std::string& path) {
        GameObject* g = t.scene().find(path);
        AudioSource* s = g ? g->getComponent<AudioSource>() : nullptr;
        return s && s->isPlaying();
    }

    QuietLog quiet;
    GameTestEngine t{{.seed = 5}};
};

}  // namespace

TEST_F(RacerSounds, TheMenusPlayTheirMusicAndEveryButtonClicks) {
    Settings::setInt(keys::kTotalCoins, 1000);
    t.load("MainMenu");
    t.seconds(1);
    EXPECT_TRUE(playing("Sounds/Music"));
    EXPECT_TRUE(heardOnPress("Store"));
    EXPECT_TRUE(heardOnPress("BuyMagnet"));   // a thousand coins buy one
    EXPECT_TRUE(heardOnPress("BuyNitrous"));  // too few left: on to the coin packs
    EXPECT_TRUE(heardOnRelease("BACK"));      // the coin packs act (and click) on the release
    ASSERT_TRUE(t.tap("BackBtn"));
    EXPECT_TRUE(heardOnPress("plus"));
    EXPECT_TRUE(heardOnRelease("BACK"));  // the free coins lead to the garage, on the release
    EXPECT_TRUE(heardOnPress("next"));
    EXPECT_TRUE(heardOnPress("previous"));
    Settings::setInt(keys::kTotalCoins, 1000);
    t.frames(2);
    ASSERT_TRUE(t.tap("next"));
    EXPECT_TRUE(heardOnPress("buyBIKE"));
    EXPECT_TRUE(heardOnRelease("NO"));
    EXPECT_TRUE(heardOnPress("buyBIKE"));
    EXPECT_TRUE(heardOnRelease("YES"));
    EXPECT_TRUE(heardOnPress("play"));
    EXPECT_TRUE(heardOnPress("dayLight"));
    EXPECT_TRUE(heardOnPress("highway"));
    t.seconds(1.5f);
    EXPECT_EQ(t.engine().activeSceneName(), "highWayGameplay");
}

TEST_F(RacerSounds, ARideSoundsItsEngineMusicBoostCloseCallsCrashAndEnd) {
    Settings::setInt(keys::kTiltPlayTimes, 3);
    Settings::setInt(keys::kNitrousCount, 50);
    t.load("highWayGameplay");
    t.seconds(1);
    EXPECT_TRUE(playing("Gameplay/BgSounds/Engine"));
    EXPECT_TRUE(playing("Gameplay/BgSounds/Music"));

    t.input().keyDown(Key::UpArrow);
    t.seconds(0.5f);
    EXPECT_TRUE(playing("Gameplay/Sounds/Boost"));
    t.input().keyUp(Key::UpArrow);
    t.seconds(0.5f);
    EXPECT_FALSE(playing("Gameplay/Sounds/Boost"));

    t.frames(8);
    size_t before = voices();
    UIControl::Static->showCoinAwardMessage();
    EXPECT_GT(voices(), before);

    EXPECT_TRUE(heardOnPress("pauseIngame"));
    EXPECT_TRUE(heardOnPress("resume"));
    EXPECT_TRUE(heardOnPress("CameraChangeAngleBtn"));

    // Into a lane where traffic drives, until the bike hits some.
    auto* controller = t.scene().findObjectOfType<GamePlayController>();
    playerBIKEControl* rider = controller->playerObj->getComponent<playerBIKEControl>();
    GameObject& b = rider->gameObject();
    bool crashHeard = false;
    for (int i = 0;
         i < 60 * 120 && rider->currentState == playerBIKEControl::playerstates::playerLive; ++i) {
        t.input().acceleration({b.transform().position().x < 2.4f ? 0.5f : 0.0f, 0, 0});
        before = voices();
        t.frames(1);
        crashHeard = voices() > before;
    }
    ASSERT_EQ(rider->currentState, playerBIKEControl::playerstates::Playerdead);
    EXPECT_TRUE(crashHeard);

    // The end screen: the background stops, the counts tick, the buttons click.
    t.seconds(2 + 1.5f);
    EXPECT_FALSE(playing("Gameplay/BgSounds/Engine"));
    EXPECT_TRUE(playing("Gameplay/Sounds"));  // the coin count's ticks
    t.seconds(3);
    ASSERT_TRUE(t.tap("AdClose"));  // the run end's interstitial, closable by now
    EXPECT_TRUE(heardOnPress("PlayAgain"));
}
