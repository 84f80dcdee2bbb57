// The golf interface on the real scene: the start screen, the header at once when play
// starts, the game-over screen a second after the game over (with the share panel, which a
// button beside PLAY AGAIN brings back, and the new-best badge), the sound and music switches
// stored and announced, the daily gift drawn as a multiple of five and refused until its
// time, and a reward panel busy with another reward that takes nothing (and restarts no wait).

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "GolfRig.h"
#include "game/golf/UIManager.h"
#include "game/services/ScoreManager.h"
#include "game/services/SoundManager.h"
#include "game/services/TemplateKeys.h"
#include "game/template/CoinManager.h"
#include "game/template/DailyRewardController.h"
#include "game/template/RewardUIController.h"
#include "settings/Settings.h"
#include "ui/UiText.h"

using namespace nitro;
using namespace nitro::test;

namespace {

class Interface : public GolfRig {
  public:
    UIManager& ui() { return *GameObject::find("Interface")->getComponent<UIManager>(); }
    bool shown(const char* name) {
        GameObject* g = GameObject::find(name);
        return g && g->activeInHierarchy();
    }
    // Plays until the ball, out of strokes at rest, ends the game.
    void playToTheEnd() {
        playReady();
        ball().hitcount = 0;
        for (int f = 0; f < 240 && gm().getGameState() != GameState::GameOver; ++f) frames(1);
        ASSERT_EQ(gm().getGameState(), GameState::GameOver);
    }
};

struct Clock {
    Tolvo::DateTime now = Tolvo::nowTime();
    Clock() {
        Tolvo::DailyRewardController::setClock([this] { return now; });
    }
    ~Clock() { Tolvo::DailyRewardController::setClock(nullptr); }
};

}  // namespace

TEST(GolfInterface, StartThenTheHeaderAtOnceThenGameOverASecondLater) {
    Interface g;
    EXPECT_TRUE(g.shown("Interface/playBtn"));
    EXPECT_TRUE(g.shown("Interface/Title"));
    EXPECT_TRUE(g.shown("Interface/MenuButtons"));
    EXPECT_FALSE(g.shown("Interface/Header/StrokeBox"));
    EXPECT_FALSE(g.shown("Interface/restartBtn"));
    EXPECT_FALSE(g.shown("HoleCam")) << "the hole camera shows only while playing";

    ASSERT_TRUE(g.t().tap("playBtn"));
    // The same frame the state changed: the game's header, no start screen.
    EXPECT_EQ(g.gm().getGameState(), GameState::Playing);
    for (const char* on : {"Interface/Header/StrokeBox", "Interface/Header/WindBox",
                           "Interface/Header/Score", "HoleCam"})
        EXPECT_TRUE(g.shown(on)) << on;
    for (const char* off : {"Interface/playBtn", "Interface/Title", "Interface/MenuButtons"})
        EXPECT_FALSE(g.shown(off)) << off;
    g.frames(1);
    EXPECT_EQ(
        GameObject::find("Interface/Header/StrokeBox/StrokesLeft")->getComponent<UiText>()->text,
        std::to_string(g.ball().hitcount));

    g.playToTheEnd();
    g.seconds(0.9f);
    EXPECT_FALSE(g.shown("Interface/restartBtn")) << "not yet: a second after the game over";
    EXPECT_TRUE(g.shown("Interface/Header/StrokeBox"));
    g.seconds(0.2f);
    EXPECT_TRUE(g.shown("Interface/restartBtn"));
    EXPECT_TRUE(g.shown("Interface/MenuButtons"));
    EXPECT_TRUE(g.shown("Interface/ShareUI"));
    EXPECT_FALSE(g.shown("Interface/Header/StrokeBox"));
    EXPECT_FALSE(g.shown("Interface/NewBest")) << "no hole sunk: no new best";
    EXPECT_FALSE(g.shown("HoleCam"));
    ASSERT_TRUE(g.t().tap("HideShareUI"));
    EXPECT_FALSE(g.shown("Interface/ShareUI"));
    ASSERT_TRUE(g.t().tap("ShowShareUI")) << "the button beside PLAY AGAIN brings it back";
    EXPECT_TRUE(g.shown("Interface/ShareUI"));
    ASSERT_TRUE(g.t().tap("HideShareUI"));
    ASSERT_TRUE(g.t().tap("restartBtn"));
    g.seconds(0.3f);
    EXPECT_TRUE(g.shown("Interface/playBtn")) << "the scene again, at its start screen";
}

TEST(GolfInterface, TheNewBestBadgeShowsOnlyForANewHighScore) {
    Interface g;
    g.playReady();
    Tolvo::ScoreManager::Instance()->AddScore(1);  // a hole
    g.ball().hitcount = 0;
    g.seconds(3);
    EXPECT_TRUE(g.shown("Interface/NewBest"));
    EXPECT_EQ(GameObject::find("Interface/Header/Best/BestScore")->getComponent<UiText>()->text,
              "1");
}

TEST(GolfInterface, SoundAndMusicSwitchesAreStoredAndAnnounced) {
    Interface g;
    ASSERT_TRUE(g.t().tap("ShowSettingsUI"));
    g.frames(1);
    EXPECT_TRUE(g.shown("Interface/SettingsUI/Card/Sound/soundOnBtn"));
    EXPECT_FALSE(g.shown("Interface/SettingsUI/Card/Sound/soundOffBtn"));
    std::vector<bool> sound, music;
    auto s =
        Tolvo::SoundManager::SoundStatusChanged.subscribe([&](bool on) { sound.push_back(on); });
    auto m =
        Tolvo::SoundManager::MusicStatusChanged.subscribe([&](bool on) { music.push_back(on); });
    ASSERT_TRUE(g.t().tap("soundOnBtn"));
    EXPECT_EQ(Settings::getInt(keys::kSoundPreference, 1), 0);
    g.frames(1);
    EXPECT_TRUE(g.shown("Interface/SettingsUI/Card/Sound/soundOffBtn"));
    EXPECT_FALSE(g.shown("Interface/SettingsUI/Card/Sound/soundOnBtn"));
    ASSERT_TRUE(g.t().tap("musicOnBtn"));
    EXPECT_EQ(Settings::getInt(keys::kMusicPreference, 1), 0);
    ASSERT_TRUE(g.t().tap("soundOffBtn"));
    EXPECT_EQ(Settings::getInt(keys::kSoundPreference, 0), 1);
    EXPECT_EQ(sound, (std::vector<bool>{false, true}));
    EXPECT_EQ(music, (std::vector<bool>{false}));
    ASSERT_TRUE(g.t().tap("HideSettingsUI"));
    EXPECT_FALSE(g.shown("Interface/SettingsUI"));
    Tolvo::SoundManager::SoundStatusChanged.unsubscribe(s);
    Tolvo::SoundManager::MusicStatusChanged.unsubscribe(m);
}

TEST(GolfInterface, TheDailyGiftIsAMultipleOfFiveAndWaitsItsTime) {
    Interface g;
    Clock clock;  // after the rig: its start resets the template's statics
    auto& daily = *Tolvo::DailyRewardController::Instance();
    daily.minRewardValue = daily.maxRewardValue = 37;
    auto& wallet = *Tolvo::CoinManager::Instance();
    const int before = wallet.Coins();
    EXPECT_EQ(GameObject::find("Interface/MenuButtons/GiftWait/Text")->getComponent<UiText>()->text,
              "FREE GIFT");
    ASSERT_TRUE(g.t().tap("GrabDailyReward"));
    EXPECT_TRUE(g.shown("Interface/RewardUI"));
    EXPECT_EQ(wallet.Coins(), before + 35) << "37 drawn, 35 credited, at once";
    EXPECT_EQ(Settings::getInt(keys::kTolvoCoins, 0), before + 35);
    EXPECT_FALSE(daily.CanRewardNow()) << "the wait starts with the credit";
    g.frames(1);
    EXPECT_EQ(GameObject::find("Interface/MenuButtons/GiftWait/Text")->getComponent<UiText>()->text,
              "6:00:00");
    g.seconds(9);  // the show ends
    ASSERT_TRUE(g.t().tap("HideRewardUI"));
    EXPECT_FALSE(g.shown("Interface/RewardUI"));
    ASSERT_TRUE(g.t().tap("GrabDailyReward"));
    EXPECT_EQ(wallet.Coins(), before + 35) << "refused until its time";
    EXPECT_FALSE(g.shown("Interface/RewardUI"));
    clock.now += std::chrono::hours(6);
    ASSERT_TRUE(g.t().tap("GrabDailyReward"));
    EXPECT_EQ(wallet.Coins(), before + 70);
}

TEST(GolfInterface, ABusyRewardPanelTakesNoGiftAndRestartsNoWait) {
    Interface g;
    Clock clock;
    auto& wallet = *Tolvo::CoinManager::Instance();
    auto* panel = g.ui().rewardUI->getComponent<Tolvo::RewardUIController>();
    ASSERT_TRUE(g.ui().ShowRewardUI(50));  // a rewarded video's coins, showing
    const int before = wallet.Coins();
    EXPECT_TRUE(panel->isRewarding);
    ASSERT_TRUE(g.t().tap("GrabDailyReward"));
    EXPECT_EQ(wallet.Coins(), before);
    EXPECT_TRUE(Tolvo::DailyRewardController::Instance()->CanRewardNow()) << "the gift still waits";
    // A video's coins while the panel is busy go straight to the wallet.
    g.ui().OnCompleteRewardedAdToEarnCoins();
    EXPECT_EQ(wallet.Coins(), before + g.ui().rewardedCoins);
}
