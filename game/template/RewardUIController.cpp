/*
 * Pays out a reward and then plays a timed show about it. Reward credits the wallet first and
 * starts the routine CRPlayRewardAnim, which runs through shaking, swelling, counting and
 * congratulating by waiting between steps. isRewarding ties the methods together: it refuses a
 * second reward and blocks Close until the routine ends or the panel is disabled.
 */
#include "game/template/RewardUIController.h"

#include "core/Random.h"
#include "game/services/SoundManager.h"
#include "game/template/CoinManager.h"
#include "render/Animator.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "scene/Time.h"
#include "scene/Transform.h"
#include "ui/UiText.h"

namespace Tolvo {

using namespace nitro;

namespace {
void show(const Ref<GameObject>& g, bool on) {
    if (g) g->setActive(on);
}
// Takes a pointer to the member that holds the sound, so the manager is looked up at the moment of
// playing; without one the show runs silently.
void playSound(Sound SoundManager::*which) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound(s->*which, false, true, 1);
}
}  // namespace

void RewardUIController::describe(Describe<RewardUIController>& d) {
    d.field("animatedGiftBox", &RewardUIController::animatedGiftBox)
        .field("congratsText", &RewardUIController::congratsText)
        .field("sunburst", &RewardUIController::sunburst)
        .field("reward", &RewardUIController::reward)
        .field("rewardText", &RewardUIController::rewardText)
        .method("Close", &RewardUIController::Close);
}

bool RewardUIController::Reward(int value) {
    if (isRewarding) return false;
    // Credited now, with the acceptance: the show below only tells about it.
    if (CoinManager* wallet = CoinManager::Instance()) wallet->AddCoins(value);
    // Raised before the routine starts, so a second call is refused whenever the routine gets to
    // its first step.
    isRewarding = true;
    startRoutine(CRPlayRewardAnim(value));
    return true;
}

void RewardUIController::onDisable() {
    // A show cut off by hiding the panel is over (its coins were credited when it began).
    isRewarding = false;
}

void RewardUIController::Close() {
    if (!isRewarding) gameObject().setActive(false);
}

Routine RewardUIController::CRPlayRewardAnim(int value) {
    isRewarding = true;
    show(congratsText, false);
    show(reward, false);
    show(sunburst, false);
    if (rewardText) rewardText->text = "0";
    if (animatedGiftBox) animatedGiftBox->gameObject().setActive(true);

    // Shake for 2 seconds: a new tilt and squash every 0.07 s.
    for (float t = 0; t < 2.0f; t += 0.07f) {
        if (animatedGiftBox) {
            animatedGiftBox->setLocalEulerAngles({0, 0, Random::range(-10.f, 10.f)});
            animatedGiftBox->setLocalScale(
                {Random::range(0.9f, 1.3f), Random::range(0.9f, 1.3f), Random::range(0.9f, 1.3f)});
        }
        // The loop makes 29 passes (the last at t = 1.96), so the shaking takes about 2.03 s.
        co_await waitSeconds(0.07f);
    }
    // Swell towards 20 times its size, cut off about three quarters of the way.
    Vec3 s0 = animatedGiftBox ? animatedGiftBox->localScale() : Vec3{1, 1, 1};
    // The swelling starts from the last random squash, not from 1. From a scale of 1, t = 0.1
    // gives a factor of 0.5 and a scale of 10.5.
    for (float t = 0; t < 0.15f; t += Time::deltaTime()) {
        if (animatedGiftBox)
            animatedGiftBox->setLocalScale(Vec3::lerpUnclamped(s0, {20, 20, 20}, t / 0.2f));
        co_await nextFrame();
    }
    // Scale and tilt go back to rest while the box is hidden, so the next show doesn't open with a
    // swollen box.
    if (animatedGiftBox) {
        animatedGiftBox->gameObject().setActive(false);
        animatedGiftBox->setLocalScale({1, 1, 1});
        animatedGiftBox->setLocalEulerAngles({0, 0, 0});
    }
    show(reward, true);

    // A value of 50 counts for about 1.5 s. For zero or less the loop is skipped and the text
    // stays "0".
    for (int i = 1; i <= value; ++i) {
        if (rewardText) rewardText->text = std::to_string(i);
        playSound(&SoundManager::tick);
        co_await waitSeconds(0.03f);
    }
    co_await waitSeconds(0.2f);

    playSound(&SoundManager::rewarded);
    show(congratsText, true);
    show(sunburst, true);
    if (reward)
        if (auto* a = reward->getComponent<Animator>()) a->setTrigger("Reward");
    // The congratulation stays up for 3 seconds with isRewarding still set, so Close can't cut it
    // short.
    co_await waitSeconds(3.0f);
    isRewarding = false;
}

}  // namespace Tolvo
