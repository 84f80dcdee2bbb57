/*
 * Plays the end of a run as a chain in which each step names the next: the coin count started by
 * onEnable leads to startDistanceCount, then BestDistance, then, half a second later, showButtons.
 * The links are strings and must match the names in describe(), or the chain stops there. Missing
 * texts and buttons are skipped without breaking it. The coins are paid at once in onEnable,
 * whatever the count shows; the best distance is stored only when the chain reaches it.
 */
#include "game/hud/EndScoreDisplayer.h"

#include "game/core/GamePlayController.h"
#include "game/core/SettingsKeys.h"
#include "game/hud/SoundController.h"
#include "render/Camera.h"
#include "render/TextMesh.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "settings/Settings.h"
#include "tween/Tween.h"

namespace nitro {

void EndScoreDisplayer::describe(Describe<EndScoreDisplayer>& d) {
    d.field("coinsText", &EndScoreDisplayer::coinsText)
        .field("distancetext", &EndScoreDisplayer::distancetext)
        .field("bestDistanceText", &EndScoreDisplayer::bestDistanceText)
        .field("coins", &EndScoreDisplayer::coins)
        .field("playAgainButton", &EndScoreDisplayer::playAgainButton)
        .field("mainMenuButton", &EndScoreDisplayer::mainMenuButton)
        .field("FbButton", &EndScoreDisplayer::FbButton)
        .field("NewSticker", &EndScoreDisplayer::NewSticker)
        .field("originalPositions", &EndScoreDisplayer::originalPositions)
        .method("changeCoinText", &EndScoreDisplayer::changeCoinText)
        .method("changeDistanceText", &EndScoreDisplayer::changeDistanceText)
        .method("startDistanceCount", &EndScoreDisplayer::startDistanceCount)
        .method("BestDistance", &EndScoreDisplayer::BestDistance)
        .method("showButtons", &EndScoreDisplayer::showButtons);
}

// SoundController sets Static in its start(), so it can be null here; the count then runs
// silently.
static void playCoin() {
    if (SoundController::Static) SoundController::Static->playCoinHit();
}

// Meant to be enabled once per run: every pass pays the coins and takes the buttons' current
// places as their resting places.
void EndScoreDisplayer::onEnable() {
    // The list can be set from scene data, and the loops here and in showButtons index three
    // entries.
    if (originalPositions.size() < 3) originalPositions.resize(3);
    const Ref<GameObject>* buttons[3] = {&playAgainButton, &mainMenuButton, &FbButton};
    const float out[3] = {40, -40, 40};
    for (int i = 0; i < 3; ++i) {
        if (!*buttons[i]) continue;
        Transform& t = (*buttons[i])->transform();
        // The place must be saved before the button is moved out along its own x axis, since
        // showButtons slides it back to this value.
        originalPositions[i] = t.localPosition();
        t.translate({out[i], 0, 0}, Space::Self);
    }
    if (coinsText) coinsText->setText("0");
    if (distancetext) distancetext->setText("0");

    const int collected = GamePlayController::collectedCoinsCounts;
    Tween::valueTo(gameObject(), static_cast<float>(coins), static_cast<float>(collected),
                   {.time = 1.0f,
                    .delay = 1.2f,
                    .ease = EaseType::EaseInOutCubic,
                    .onUpdate = "changeCoinText",
                    .onComplete = "startDistanceCount"});
    if (coinsText)
        Tween::colorTo(coinsText->gameObject(), Color::red(), {.time = 1.0f, .delay = 1.2f});

    // A continued run started with the lost run's coins, which that run's end already paid:
    // only the coins collected since the continue are new.
    const int earned = collected - GamePlayController::coinsRestoredAtStart;
    // With 30 coins restored and 45 at the end, 15 are added; with none restored, all 45.
    Settings::setInt(keys::kTotalCoins, Settings::getInt(keys::kTotalCoins, 0) + earned);

    if (SoundController::Static && SoundController::Static->BgSoundsObj)
        SoundController::Static->BgSoundsObj->setActive(false);
    GamePlayController::SubmitAchievemntandpLEaerboard();
}

// Runs for each step of the tween. Halves round to the even number: 2.5 shows as 2, 3.5 as 4.
void EndScoreDisplayer::changeCoinText(float v) {
    if (coinsText) coinsText->setText(std::to_string(roundHalfEven(v)));
    playCoin();
}

void EndScoreDisplayer::startDistanceCount() {
    Tween::valueTo(gameObject(), 0.0f, static_cast<float>(GamePlayController::distanceTravelled),
                   {.time = 1.0f,
                    .ease = EaseType::EaseInOutCubic,
                    .onUpdate = "changeDistanceText",
                    .onComplete = "BestDistance"});
    if (SoundController::Static) SoundController::Static->PlayPowerPickUp();
    if (distancetext) Tween::colorTo(distancetext->gameObject(), Color::red(), {.time = 1.0f});
}

void EndScoreDisplayer::changeDistanceText(float v) {
    playCoin();
    if (distancetext) distancetext->setText(std::to_string(roundHalfEven(v)) + "m");
}

void EndScoreDisplayer::BestDistance() {
    const float best = Settings::getFloat(keys::kBestDistance, 0);
    const int distance = GamePlayController::distanceTravelled;
    // Strictly less, so equalling the record neither celebrates nor stores it. With nothing saved
    // the record is 0, and any positive distance beats it.
    if (best < static_cast<float>(distance)) {
        if (NewSticker) {
            NewSticker->setActive(true);
            Tween::scaleTo(*NewSticker, Vec3{3, 3, 3}, {.time = 0.5f});
        }
        if (Camera* main = Camera::main())
            Tween::punchRotation(main->gameObject(), Vec3{0.3f, 0.3f, 0.3f}, {.time = 0.5f});
        Settings::setFloat(keys::kBestDistance, static_cast<float>(distance));
    }
    // Read again after the store above, so a new record shows at once: with 120 saved, a run of
    // 150 shows "150m" and a run of 90 shows "120m".
    if (bestDistanceText)
        bestDistanceText->setText(
            std::to_string(roundHalfEven(Settings::getFloat(keys::kBestDistance, 0))) + "m");
    invoke("showButtons", 0.5f);
}

void EndScoreDisplayer::showButtons() {
    if (SoundController::Static) SoundController::Static->PlaySlider();
    if (showFullScreenAd.hasSubscribers()) showFullScreenAd.raise(this, EventArgs::empty());
    const Ref<GameObject>* buttons[3] = {&playAgainButton, &mainMenuButton, &FbButton};
    // Each slide lasts 0.5 seconds, so they end at 0.5, 1.1 and 1.8: one button lands before the
    // next sets off.
    const float delays[3] = {0, 0.6f, 1.3f};
    for (int i = 0; i < 3; ++i) {
        if (!*buttons[i]) continue;
        // isLocal must stay set, because the saved positions are local ones.
        Tween::moveTo(
            **buttons[i], originalPositions[i],
            {.time = 0.5f, .delay = delays[i], .ease = EaseType::EaseInOutBounce, .isLocal = true});
    }
}

}  // namespace nitro
