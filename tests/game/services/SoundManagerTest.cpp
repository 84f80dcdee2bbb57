// The template sound service as the splash's template services carry it: the overlap cap,
// the volume of overlapping copies, and the stored music and sound switches.

#include <gtest/gtest.h>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "game/RacerRig.h"
#include "game/services/SoundManager.h"
#include "game/services/Utilities.h"
#include "settings/Settings.h"

using namespace nitro;
using namespace nitro::test;
using Tolvo::SoundManager;

namespace {

class SoundManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.load("Splash");
        t.frames(1);
        sounds = SoundManager::Instance();
        ASSERT_NE(sounds, nullptr);
        SoundManager::MusicStatusChanged.subscribe([this](bool on) { musicEvents.push_back(on); });
    }
    int stored(const char* key) { return Settings::getInt(key, -1); }

    QuietLog quiet;
    GameTestEngine t;
    SoundManager* sounds = nullptr;
    std::vector<bool> musicEvents;
};

}  // namespace

TEST_F(SoundManagerTest, CopiesOfOneEffectAreCappedAndQuieterTheMoreOverlap) {
    AudioSource& sfx = *sounds->sfxSource;
    ASSERT_TRUE(sounds->coin.clip);
    for (int i = 0; i < 8; ++i) sounds->PlaySound(sounds->coin);
    // The eighth within 0.7 of the clip's length plays nothing.
    std::vector<float> volumes = sfx.oneShotScales();
    ASSERT_EQ(volumes.size(), 7u);
    EXPECT_FLOAT_EQ(volumes[0], 1.0f);
    EXPECT_FLOAT_EQ(volumes[1], 0.5f);
    EXPECT_NEAR(volumes[2], 1.0f / 3, 1e-6);
    EXPECT_EQ(sounds->coin.simultaneousPlayCount, 7);
    // A special effect goes to its own source; without scaling it plays at the maximum given.
    sounds->PlaySound(sounds->win, true, false, 0.8f);
    ASSERT_EQ(sounds->specialSfxSource->oneShotScales().size(), 1u);
    EXPECT_FLOAT_EQ(sounds->specialSfxSource->oneShotScales()[0], 0.8f);
    t.seconds(0.72f * sounds->coin.clip->length() + 0.05f);
    EXPECT_EQ(sounds->coin.simultaneousPlayCount, 0);
    // The button click of the utilities is the button effect.
    Tolvo::Utilities::ButtonClickSound();
    EXPECT_EQ(sounds->button.simultaneousPlayCount, 1);
}

TEST_F(SoundManagerTest, AFreshInstallPlaysMusicAndSoundAndTheTogglesKeepTheirSwitches) {
    EXPECT_FALSE(sounds->IsMusicOff());
    EXPECT_FALSE(sounds->IsSoundOff());
    sounds->PlayMusic(sounds->background, true);
    ASSERT_TRUE(sounds->bgmSource->isPlaying());

    sounds->ToggleMusic();
    EXPECT_EQ(stored("MusicPreference"), 0);
    EXPECT_TRUE(sounds->bgmSource->mute);
    EXPECT_EQ(sounds->musicState, SoundManager::PlayingState::Paused);
    EXPECT_FALSE(sounds->bgmSource->isPlaying());
    sounds->ToggleMusic();
    EXPECT_EQ(stored("MusicPreference"), 1);
    EXPECT_FALSE(sounds->bgmSource->mute);
    EXPECT_EQ(sounds->musicState, SoundManager::PlayingState::Playing);
    EXPECT_TRUE(sounds->bgmSource->isPlaying());
    EXPECT_EQ(musicEvents, (std::vector<bool>{false, true}));
    // Switching on what is on raises nothing.
    sounds->SetMusicOn(true);
    EXPECT_EQ(musicEvents.size(), 2u);

    sounds->ToggleSound();
    EXPECT_EQ(stored("SoundPreference"), 0);
    EXPECT_TRUE(sounds->sfxSource->mute);
    EXPECT_TRUE(sounds->specialSfxSource->mute);
    sounds->ToggleSound();
    EXPECT_EQ(stored("SoundPreference"), 1);
    EXPECT_FALSE(sounds->sfxSource->mute);
}

TEST_F(SoundManagerTest, TheStoredSwitchesApplyWhenTheServiceStarts) {
    Settings::setInt("MusicPreference", 0);
    Settings::setInt("SoundPreference", 0);
    // A service of a new process: the splash's is forgotten.
    SoundManager::resetStatics();
    GameObject* o = t.scene().createObject("Service");
    auto* music = t.scene().createObject("Music", &o->transform())->addComponent<AudioSource>();
    auto* effects = t.scene().createObject("Effects", &o->transform())->addComponent<AudioSource>();
    auto* s = o->addComponent<SoundManager>();
    s->bgmSource = music;
    s->sfxSource = effects;
    ASSERT_EQ(SoundManager::Instance(), s);
    EXPECT_FALSE(music->mute);
    t.frames(1);
    EXPECT_TRUE(music->mute);
    EXPECT_TRUE(effects->mute);
    // Muting leaves the music's state alone.
    EXPECT_EQ(s->musicState, SoundManager::PlayingState::Stopped);
}
