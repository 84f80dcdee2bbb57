#pragma once
// The golf game's screens: the start screen (title, PLAY, the menu buttons), the game header
// (score, best score, strokes left, wind), the game-over screen (a second after the game
// over: score, PLAY AGAIN, the new-best badge, the share panel), the settings panel (sound and
// music switches), the reward panel and the platform's leaderboard and achievement screens.
// It follows the game manager's state changes, shows the score service's values and forwards
// the interface buttons to the game manager and the template services.
//
// Buttons are interface objects named after the fields below ("playBtn", "restartBtn",
// "soundOnBtn" ...) or, where no field names them, after the operation they call
// ("ShowSettingsUI", "GrabDailyReward" ...); each is bound to its operation by name in the
// scene (ARCHITECTURE.md §10).

#include <string>
#include <vector>

#include "game/services/GameState.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace Tolvo {
class ShareUIController;
}

namespace nitro {

class Animator;
class PlayerController;
class UiText;
template <class T>
class Describe;

class UIManager : public Behaviour {
  public:
    Ref<GameObject> header, title;
    Ref<UiText> score, bestScore, coinText, strokeRemainingText;
    Ref<GameObject> strokeBox, windBox, newBestScore, playBtn, restartBtn, menuButtons, rewardUI,
        settingsUI, soundOnBtn, soundOffBtn, musicOnBtn, musicOffBtn, leaderboardBtn,
        achievementBtn, shareUI;
    Ref<Tolvo::ShareUIController> shareUIController;
    Ref<Animator> scoreAnimator;
    bool isWatchAdsForCoinBtnActive = false;
    Ref<PlayerController> playerController;

    // Beyond the screens' switches: the wind's strength and side, the daily gift button's
    // label (its wait, or that it is ready), and the character screen's scene.
    Ref<UiText> windText, dailyRewardText;
    std::vector<Ref<GameObject>> playingOnly;  // shown only while a game is played
    std::string characterSelectionScene = "CharacterSelection";
    // The leaderboard each game's score is reported to at its end.
    std::string leaderboardName = "Golf Holes";
    // Coins a rewarded video earns (the ad service's reward).
    int rewardedCoins = 50;

    static void describe(Describe<UIManager>& d);

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

    // ---- buttons ----
    void StartGame();
    void EndGame();
    void RestartGame();
    void ShowSettingsUI();
    void HideSettingsUI();
    void ShowShareUI();
    void HideShareUI();
    void GrabDailyReward();
    void HideRewardUI();
    void ShowLeaderboardUI();
    void ShowAchievementsUI();
    void ToggleSound();
    void ToggleMusic();
    void RateApp();
    void OpenTwitterPage();
    void OpenFacebookPage();
    void ButtonClickSound();
    void ShowCharacterSelection();

    // ---- event handlers ----
    void GameManager_GameStateChanged(GameState now, GameState was);
    void OnScoreUpdated(int score);
    void OnCompleteRewardedAdToEarnCoins();

    // ---- screens ----
    void Reset();
    void ShowStartUI();
    void ShowGameUI();
    void ShowGameOverUI();
    // Shows the reward panel and hands it the reward; false (and nothing credited) when the
    // panel is busy with another.
    bool ShowRewardUI(int reward);
    void UpdateSoundButtons();
    void UpdateMusicButtons();
};

}  // namespace nitro
