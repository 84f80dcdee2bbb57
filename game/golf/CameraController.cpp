/*
 * Moves a camera after a target at a fixed offset, and offers shaking and blur as separate
 * actions. start() records the offset from the positions in the scene and switches the blur off;
 * update() and FixPosition() both aim at target plus offset, the first gradually and the second at
 * once. Without a target the camera stays where it is.
 */
#include "game/golf/CameraController.h"

#include "core/Random.h"
#include "game/golf/GameManager.h"
#include "render/BlurEffect.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

namespace nitro {

void CameraController::describe(Describe<CameraController>& d) {
    d.field("playerTransform", &CameraController::playerTransform)
        .field("smoothTime", &CameraController::smoothTime)
        .field("shakeDuration", &CameraController::shakeDuration)
        .field("shakeAmount", &CameraController::shakeAmount)
        .field("decreaseFactor", &CameraController::decreaseFactor)
        .method("EnableBlur", &CameraController::EnableBlur)
        .method("DisableBlur", &CameraController::DisableBlur)
        .method("FixPosition", &CameraController::FixPosition)
        .method("ShakeCamera", &CameraController::ShakeCamera);
}

void CameraController::start() {
    blurComp = getComponent<BlurEffect>();
    if (blurComp) blurComp->setEnabled(false);
    // The placement in the scene decides the offset: a camera at x 5 with its target at x 2 stays
    // 3 to the right of it.
    if (playerTransform) originalDistance = transform().position() - playerTransform->position();
}

void CameraController::update() {
    GameManager* gm = GameManager::Instance();
    if (!playerTransform || !gm || gm->getGameState() != GameState::Playing) return;
    // velocity carries the spring's speed from one frame to the next, so nothing else should reset
    // it during a follow.
    transform().setPosition(Vec3::smoothDamp(transform().position(),
                                             playerTransform->position() + originalDistance,
                                             velocity, smoothTime, Time::deltaTime()));
}

void CameraController::EnableBlur() {
    if (blurComp) blurComp->setEnabled(true);
}

void CameraController::DisableBlur() {
    if (blurComp) blurComp->setEnabled(false);
}

// Unlike update(), this works in whatever state the game is.
void CameraController::FixPosition() {
    if (playerTransform) transform().setPosition(playerTransform->position() + originalDistance);
}

void CameraController::ShakeCamera() { startRoutine(Shake()); }

Routine CameraController::Shake() {
    originalPos = transform().position();
    currentShakeDuration = shakeDuration;
    while (currentShakeDuration > 0) {
        transform().setPosition(originalPos + Random::insideUnitSphere() * shakeAmount);
        currentShakeDuration -= Time::deltaTime() * decreaseFactor;
        co_await nextFrame();
    }
    transform().setPosition(originalPos);
}

}  // namespace nitro
