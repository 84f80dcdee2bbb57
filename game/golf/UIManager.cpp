/*
 * Switches the golf game's screens by turning scene objects on and off, and refreshes their texts
 * by polling the services every frame. Control comes in through the game state and score events
 * held while the component is enabled, through the buttons' operations, and through a delayed call
 * by name that brings up the game-over screen. The Show functions switch just the objects they
 * name, so what is visible also depends on the screen before; start() therefore runs Reset first
 * to get a known base. Rewards pass through a panel that can refuse them, and the daily gift and
 * the video reward answer a refusal differently.
 */
#include "game/golf/UIManager.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "game/golf/GameManager.h"
#include "game/golf/PlayerController.h"
#include "game/services/AdDisplayer.h"
#include "game/services/ScoreManager.h"
#include "game/services/SoundManager.h"
#include "game/services/Utilities.h"
#include "game/template/CoinManager.h"
#include "game/template/DailyRewardController.h"
#include "game/template/RewardUIController.h"
#include "game/template/ScreenshotSharer.h"
#include "game/template/ShareUIController.h"
#include "render/Animator.h"
#include "scene/Describe.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "services/GameServices.h"
#include "ui/UiText.h"

namespace nitro {

namespace {
// An unset reference is skipped, so a scene may leave an object out without every caller testing
// for it.
void show(const Ref<GameObject>& g, bool on) {
    if (g) g->setActive(on);
}
// Assigns only when the text differs, which lets update() call it every frame without rewriting
// unchanged labels.
void setText(const Ref<UiText>& t, const std::string& s) {
    if (t && t->text != s) t->text = s;
}
bool shown(const Ref<GameObject>& g) { return g && g->activeSelf(); }

// "5:42:07" until a gift, "FREE GIFT" once one is waiting.
std::string giftLabel(const Tolvo::DailyRewardController& d) {
    // The cast drops fractions of a second, so the label turns to the gift text once less than a
    // whole second is left. GrabDailyReward asks the service itself and does not rely on this
    // label.
    auto wait = std::chrono::duration_cast<std::chrono::seconds>(d.TimeUntilReward()).count();
    if (wait <= 0) return "FREE GIFT";
    char buf[32];
    // For 20527 seconds: 20527 / 3600 = 5 hours, 20527 / 60 % 60 = 42 minutes and 20527 % 60 = 7
    // seconds, giving "5:42:07". Hours do not wrap at a day: 90000 seconds reads "25:00:00". The
    // casts make the arguments match %lld whatever type the duration counts in.
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(wait / 3600),
                  static_cast<long long>(wait / 60 % 60), static_cast<long long>(wait % 60));
    return buf;
}
}  // namespace

// These strings are what the scene's buttons and invoke() refer to, so renaming one breaks its
// callers without a compile error. scoreAnimator and playerController are not listed: start()
// fills them in.
void UIManager::describe(Describe<UIManager>& d) {
    d.field("header", &UIManager::header)
        .field("title", &UIManager::title)
        .field("score", &UIManager::score)
        .field("bestScore", &UIManager::bestScore)
        .field("coinText", &UIManager::coinText)
        .field("strokeRemainingText", &UIManager::strokeRemainingText)
        .field("strokeBox", &UIManager::strokeBox)
        .field("windBox", &UIManager::windBox)
        .field("newBestScore", &UIManager::newBestScore)
        .field("playBtn", &UIManager::playBtn)
        .field("restartBtn", &UIManager::restartBtn)
        .field("menuButtons", &UIManager::menuButtons)
        .field("rewardUI", &UIManager::rewardUI)
        .field("settingsUI", &UIManager::settingsUI)
        .field("soundOnBtn", &UIManager::soundOnBtn)
        .field("soundOffBtn", &UIManager::soundOffBtn)
        .field("musicOnBtn", &UIManager::musicOnBtn)
        .field("musicOffBtn", &UIManager::musicOffBtn)
        .field("leaderboardBtn", &UIManager::leaderboardBtn)
        .field("achievementBtn", &UIManager::achievementBtn)
        .field("shareUI", &UIManager::shareUI)
        .field("shareUIController", &UIManager::shareUIController)
        .field("isWatchAdsForCoinBtnActive", &UIManager::isWatchAdsForCoinBtnActive)
        .field("windText", &UIManager::windText)
        .field("dailyRewardText", &UIManager::dailyRewardText)
        .field("playingOnly", &UIManager::playingOnly)
        .field("characterSelectionScene", &UIManager::characterSelectionScene)
        .field("leaderboardName", &UIManager::leaderboardName)
        .field("rewardedCoins", &UIManager::rewardedCoins)
        .range(0)
        .method("StartGame", &UIManager::StartGame)
        .method("EndGame", &UIManager::EndGame)
        .method("RestartGame", &UIManager::RestartGame)
        .method("ShowSettingsUI", &UIManager::ShowSettingsUI)
        .method("HideSettingsUI", &UIManager::HideSettingsUI)
        .method("ShowShareUI", &UIManager::ShowShareUI)
        .method("HideShareUI", &UIManager::HideShareUI)
        .method("GrabDailyReward", &UIManager::GrabDailyReward)
        .method("HideRewardUI", &UIManager::HideRewardUI)
        .method("ShowLeaderboardUI", &UIManager::ShowLeaderboardUI)
        .method("ShowAchievementsUI", &UIManager::ShowAchievementsUI)
        .method("ToggleSound", &UIManager::ToggleSound)
        .method("ToggleMusic", &UIManager::ToggleMusic)
        .method("RateApp", &UIManager::RateApp)
        .method("OpenTwitterPage", &UIManager::OpenTwitterPage)
        .method("OpenFacebookPage", &UIManager::OpenFacebookPage)
        .method("ButtonClickSound", &UIManager::ButtonClickSound)
        .method("ShowCharacterSelection", &UIManager::ShowCharacterSelection)
        .method("OnCompleteRewardedAdToEarnCoins", &UIManager::OnCompleteRewardedAdToEarnCoins)
        .method("ShowGameOverUI", &UIManager::ShowGameOverUI);
}

// ---------------------------------------------------------------- lifecycle

void UIManager::onEnable() {
    GameManager::GameStateChanged.subscribe(this, &UIManager::GameManager_GameStateChanged);
    Tolvo::ScoreManager::ScoreUpdatedOld.subscribe(this, &UIManager::OnScoreUpdated);
}

// Both events are static and outlive this component, so what onEnable subscribes must be undone
// here with the same object and method; otherwise they would go on calling a disabled or destroyed
// one.
void UIManager::onDisable() {
    GameManager::GameStateChanged.unsubscribe(this, &UIManager::GameManager_GameStateChanged);
    Tolvo::ScoreManager::ScoreUpdatedOld.unsubscribe(this, &UIManager::OnScoreUpdated);
}

void UIManager::start() {
    if (score) scoreAnimator = score->gameObject().getComponent<Animator>();
    GameManager* gm = GameManager::Instance();
    if (gm) playerController = gm->playerController;
    // The event reports changes only, so the state already in force at start is read directly.
    // Without a game manager these objects are hidden.
    for (const Ref<GameObject>& g : playingOnly)
        show(g, gm && gm->getGameState() == GameState::Playing);
    // The order matters: Reset hides the header, title, play button and menu that ShowStartUI then
    // turns on. The other way round the start screen would be blank.
    Reset();
    ShowStartUI();
}

// Pulls values instead of waiting for events, so it does not matter which service comes up first.
// A service that is absent leaves its label as it was.
void UIManager::update() {
    if (Tolvo::ScoreManager* s = Tolvo::ScoreManager::Instance()) {
        setText(score, std::to_string(s->Score));
        setText(bestScore, std::to_string(s->HighScore));
    }
    if (playerController) setText(strokeRemainingText, std::to_string(playerController->hitcount));
    // The toggles change only the sound service; the on and off buttons follow here, in the next
    // update while the panel is open.
    if (shown(settingsUI)) {
        UpdateSoundButtons();
        UpdateMusicButtons();
    }
    // The wallet is credited by the reward panel and spent on the character screen: the
    // header shows what it holds.
    if (Tolvo::CoinManager* wallet = Tolvo::CoinManager::Instance())
        setText(coinText, std::to_string(wallet->Coins()));
    if (GameManager* gm = GameManager::Instance()) {
        // The wind pushes towards -x when positive.
        float w = gm->windForce;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", std::abs(w));
        // The sign only picks the arrow and its side, as the number is printed without it: 2.5
        // gives "< 2.5", -2.5 gives "2.5 >" and exactly 0 gives "CALM".
        setText(windText, w == 0 ? std::string("CALM")
                                 : (w > 0 ? std::string("< ") + buf : std::string(buf) + " >"));
    }
    if (Tolvo::DailyRewardController* daily = Tolvo::DailyRewardController::Instance())
        setText(dailyRewardText, giftLabel(*daily));
}

// ---------------------------------------------------------------- state

void UIManager::GameManager_GameStateChanged(GameState now, GameState) {
    for (const Ref<GameObject>& g : playingOnly) show(g, now == GameState::Playing);
    if (now == GameState::GameOver) {
        // An empty leaderboard name switches reporting off. The score goes out at the state change
        // itself, not with the screen a second later.
        if (auto* s = Tolvo::ScoreManager::Instance(); s && !leaderboardName.empty())
            GameServices::reportScore(s->Score, leaderboardName);
        // Called by name, so it depends on the "ShowGameOverUI" entry in describe().
        invoke("ShowGameOverUI", 1);
    } else if (now == GameState::Playing)
        ShowGameUI();
}

// Only plays the animation. The number is written by update(), which is why the argument is
// ignored.
void UIManager::OnScoreUpdated(int) {
    if (scoreAnimator) scoreAnimator->play("NewScore");
}

// ---------------------------------------------------------------- screens

void UIManager::Reset() {
    // Leaves restartBtn, rewardUI and the playingOnly objects alone: ShowStartUI hides the first,
    // and the state handler switches the last.
    show(leaderboardBtn, true);
    for (const auto* g : {&header, &title, &newBestScore, &playBtn, &menuButtons, &strokeBox,
                          &windBox, &settingsUI, &shareUI})
        show(*g, false);
    if (score) score->gameObject().setActive(false);
}

// Does not touch the score, the stroke and wind boxes or the badge; it counts on Reset having
// hidden them.
void UIManager::ShowStartUI() {
    for (const auto* g : {&header, &title, &playBtn, &menuButtons}) show(*g, true);
    show(settingsUI, false);
    show(restartBtn, false);
}

// Reached from the state handler, not from the play button: StartGame only asks the game manager,
// and the screen follows when the state becomes Playing.
void UIManager::ShowGameUI() {
    show(header, true);
    if (score) score->gameObject().setActive(true);
    show(strokeBox, true);
    show(windBox, true);
    for (const auto* g : {&title, &playBtn, &menuButtons}) show(*g, false);
}

void UIManager::ShowGameOverUI() {
    show(header, true);
    if (score) score->gameObject().setActive(true);
    show(restartBtn, true);
    show(menuButtons, true);
    Tolvo::ScoreManager* s = Tolvo::ScoreManager::Instance();
    // The badge is set both ways, so one left from an earlier game goes away; without a score
    // service it stays hidden.
    show(newBestScore, s && s->HasNewHighScore);
    for (const auto* g : {&title, &strokeBox, &windBox, &playBtn, &settingsUI}) show(*g, false);
    ShowShareUI();
}

void UIManager::ShowShareUI() {
    Tolvo::ScreenshotSharer* sharer = Tolvo::ScreenshotSharer::Instance();
    // With sharing off or no sharer the panel is left as it is, so the game-over screen simply
    // appears without it.
    if (!sharer || sharer->disableSharing) return;
    // The picture and clip are handed over before the panel is switched on, so it does not open
    // with the previous content.
    if (shareUIController) {
        shareUIController->ImgTex = sharer->CapturedScreenshot;
        shareUIController->AnimClip = sharer->RecordedClip;
    }
    show(shareUI, true);
}

void UIManager::HideShareUI() { show(shareUI, false); }

void UIManager::ShowSettingsUI() { show(settingsUI, true); }
void UIManager::HideSettingsUI() { show(settingsUI, false); }

// Shows exactly one button of the pair, the one that matches the current state. Without a sound
// service the sound counts as on. The music pair below works the same way.
void UIManager::UpdateSoundButtons() {
    Tolvo::SoundManager* s = Tolvo::SoundManager::Instance();
    bool off = s && s->IsSoundOff();
    show(soundOnBtn, !off);
    show(soundOffBtn, off);
}

void UIManager::UpdateMusicButtons() {
    Tolvo::SoundManager* s = Tolvo::SoundManager::Instance();
    bool off = s && s->IsMusicOff();
    show(musicOnBtn, !off);
    show(musicOffBtn, off);
}

void UIManager::ToggleSound() {
    if (Tolvo::SoundManager* s = Tolvo::SoundManager::Instance()) s->ToggleSound();
}

void UIManager::ToggleMusic() {
    if (Tolvo::SoundManager* s = Tolvo::SoundManager::Instance()) s->ToggleMusic();
}

// ---------------------------------------------------------------- rewards

void UIManager::GrabDailyReward() {
    Tolvo::DailyRewardController* daily = Tolvo::DailyRewardController::Instance();
    // The button can be pressed while the wait is still running, so the right to a gift is tested
    // here.
    if (!daily || !daily->CanRewardNow()) return;
    // Sorting the two bounds lets them be configured in either order.
    int lo = std::min(daily->minRewardValue, daily->maxRewardValue);
    int hi = std::max(daily->minRewardValue, daily->maxRewardValue);
    // Integer division rounds the draw down to a multiple of five: 23 / 5 * 5 = 20. Bounds that
    // are multiples of five keep the reward within them; with a lower bound of 12, a draw of 12
    // pays 10.
    int reward = Random::range(lo, hi + 1) / 5 * 5;
    // The gift is taken only when the panel takes it: it credits the coins then, and the
    // wait starts again with them.
    if (ShowRewardUI(reward)) daily->ResetNextRewardTime();
}

// The object is switched on before the reward is handed over. A missing panel, or one without its
// controller, also returns false, so callers treat it like a busy one and the reward is not lost.
bool UIManager::ShowRewardUI(int reward) {
    show(rewardUI, true);
    auto* panel = rewardUI ? rewardUI->getComponent<Tolvo::RewardUIController>() : nullptr;
    return panel && panel->Reward(reward);
}

// Closes through the panel's own controller instead of switching the object off, leaving the panel
// to end its showing itself.
void UIManager::HideRewardUI() {
    if (auto* panel = rewardUI ? rewardUI->getComponent<Tolvo::RewardUIController>() : nullptr)
        panel->Close();
}

void UIManager::OnCompleteRewardedAdToEarnCoins() {
    // Leaves the ad event before paying, so a later video does not pay through this same
    // subscription.
    Tolvo::AdDisplayer::CompleteRewardedAdToEarnCoins.unsubscribe(
        this, &UIManager::OnCompleteRewardedAdToEarnCoins);
    // A watched video's coins are never lost: when the panel is busy they go to the wallet
    // without the show.
    if (!ShowRewardUI(rewardedCoins))
        if (Tolvo::CoinManager* wallet = Tolvo::CoinManager::Instance())
            wallet->AddCoins(rewardedCoins);
}

// ---------------------------------------------------------------- other buttons

void UIManager::StartGame() {
    if (GameManager* gm = GameManager::Instance()) gm->StartGame();
}

void UIManager::EndGame() {
    if (GameManager* gm = GameManager::Instance()) gm->GameOver();
}

void UIManager::RestartGame() {
    if (GameManager* gm = GameManager::Instance()) gm->RestartGame(0.2f);
}

// While signed out, a press only starts the sign-in; nothing here opens the board afterwards, so
// it takes another press. The achievements button behaves alike.
void UIManager::ShowLeaderboardUI() {
    if (GameServices::isSignedIn())
        GameServices::showLeaderboardUI();
    else
        GameServices::signIn();
}

void UIManager::ShowAchievementsUI() {
    if (GameServices::isSignedIn())
        GameServices::showAchievementsUI();
    else
        GameServices::signIn();
}

void UIManager::RateApp() { Tolvo::Utilities::RateApp(); }
void UIManager::OpenTwitterPage() { Tolvo::Utilities::OpenTwitterPage(); }
void UIManager::OpenFacebookPage() { Tolvo::Utilities::OpenFacebookPage(); }
void UIManager::ButtonClickSound() { Tolvo::Utilities::ButtonClickSound(); }

void UIManager::ShowCharacterSelection() { SceneManager::loadScene(characterSelectionScene); }

}  // namespace nitro
