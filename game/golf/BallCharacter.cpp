/*
 * Replaces the plain ball picture by a copy of the selected character and turns it as the ball
 * travels. start() makes the copy under the ball's transform; lateUpdate() converts the ball's
 * movement in x since the last frame into a roll angle.
 */
#include "game/golf/BallCharacter.h"

#include "core/Log.h"
#include "game/template/Character.h"
#include "game/template/CharacterManager.h"
#include "render/Renderer.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "scene/Prefab.h"
#include "scene/Scene.h"

namespace nitro {

void BallCharacter::describe(Describe<BallCharacter>& d) {
    d.field("plainBall", &BallCharacter::plainBall)
        .field("diameter", &BallCharacter::diameter)
        .range(0.01)
        .field("offset", &BallCharacter::offset);
}

void BallCharacter::start() {
    last_ = transform().position();
    Tolvo::CharacterManager* manager = Tolvo::CharacterManager::Instance();
    int i = manager ? manager->currentCharacterClamped() : -1;
    // A missing manager gives -1 as well. The plain ball is hidden only after a copy exists, so
    // the early returns here leave it showing.
    if (i < 0) return;
    const auto& prefab = manager->characters[static_cast<size_t>(i)];
    if (!prefab) return;
    GameObject* copy =
        gameObject().scene().instantiate(*prefab, std::nullopt, std::nullopt, &transform());
    if (!copy) return;
    copy->setLayer(gameObject().layer());
    // The copy's direct children are moved to the ball's layer too; the loop goes one level down.
    for (Transform* t : copy->transform().children())
        t->gameObject().setLayer(gameObject().layer());
    copy->transform().setLocalPosition(offset);
    copy->transform().setLocalScale({diameter, diameter, diameter});
    character = copy;
    characterIndex = i;
    if (plainBall) plainBall->setEnabled(false);
    if (auto* c = copy->getComponent<Tolvo::Character>())
        Log::info("golf: the ball is " + c->characterName);
}

void BallCharacter::lateUpdate() {
    Vec3 now = transform().position();
    // Rolling along the ground: a turn of one radian for every radius travelled.
    if (character) {
        // With diameter 1.2 the radius is 0.6, so moving 0.6 to the right subtracts one radian,
        // about 57.3 degrees. The diameter is a divisor and must not be zero.
        roll_ -= (now.x - last_.x) / (diameter * 0.5f) * kRad2Deg;
        character->transform().setLocalEulerAngles({0, 0, roll_});
    }
    last_ = now;
}

}  // namespace nitro
