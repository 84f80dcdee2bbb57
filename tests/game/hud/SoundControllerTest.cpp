/*
 * Checks which of the two effect sources plays a sound, that braking is silent, and in which
 * scenes the background sounds are on. The fixture loads a scene and looks up the controller and
 * both sources, so its pointers belong to the latest load and start must come first in a test.
 */
#include "game/hud/SoundController.h"

#include <gtest/gtest.h>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "game/RacerRig.h"
#include "game/hud/TiltTuto.h"
#include "game/hud/UIControl.h"

using namespace nitro;
using namespace nitro::test;

namespace {

class SoundEffectsTest : public ::testing::Test {
  protected:
    void start(const std::string& scene = "highWayGameplay") {
        rig.load(scene);
        rig.get<TiltTuto>("HUD/TutorialParent/Tutorial")->controller = nullptr;
        rig.frames(2);
        sound = SoundController::Static.get();
        ASSERT_NE(sound, nullptr);
        src0 = rig.get<AudioSource>("Sound/Src0");
        src1 = rig.get<AudioSource>("Sound/Src1");
    }
    RacerRig rig;
    SoundController* sound = nullptr;
    AudioSource *src0 = nullptr, *src1 = nullptr;
};

}  // namespace

TEST_F(SoundEffectsTest, EffectsTakeTurnsOnTheTwoSourcesAndAThirdWhileBothPlayGoesToTheSecond) {
    start();
    const float length = sound->BIKECrashSound->length();
    // The third sound starts 0.3 seconds in, so a shorter clip would no longer keep both sources
    // busy by then.
    ASSERT_GT(length, 0.5f);
    sound->PlayBIKECrashSound();
    EXPECT_TRUE(src0->isPlaying());
    EXPECT_FALSE(src1->isPlaying());
    sound->PlayBIKECrashSound();
    EXPECT_TRUE(src1->isPlaying());
    rig.seconds(0.3f);
    sound->PlayBIKECrashSound();  // both busy: layered on the second
    // The first source ends with its one sound; the second still has the third one.
    rig.seconds(length - 0.3f + 0.1f);
    EXPECT_FALSE(src0->isPlaying());
    EXPECT_TRUE(src1->isPlaying());
    // The third sound ends at length + 0.3. The check above is at length + 0.1, this one at length
    // + 0.5, one on each side of that end.
    rig.seconds(0.4f);
    EXPECT_FALSE(src1->isPlaying());
}

TEST_F(SoundEffectsTest, BrakingMakesNoSound) {
    start();
    UIControl::isBrakesOn = true;
    rig.seconds(1);
    EXPECT_FALSE(src0->isPlaying());
    EXPECT_FALSE(src1->isPlaying());
    EXPECT_FALSE(rig.get<AudioSource>("Sound")->isPlaying());
}

TEST_F(SoundEffectsTest, BackgroundSoundsStayOffInTheFirstTwoScenesOfTheBuild) {
    // Both names get the same gameplay objects, so the scene is what differs between the cases,
    // not its content.
    for (const char* scene : {"Splash", "MainMenu"})
        rig.assets().writeScene(scene, rig::gameplayObjects());
    const std::pair<const char*, bool> cases[] = {
        {"Splash", false}, {"MainMenu", false}, {"highWayGameplay", true}};
    for (auto [scene, on] : cases) {
        // Loads anew for each case, so Bg is looked up in the scene just loaded.
        start(scene);
        EXPECT_EQ(rig.find("Bg")->activeSelf(), on) << scene;
    }
}
