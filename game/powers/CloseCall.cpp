/*
 * Rewards the player for riding through a trigger volume. Entry stores the position and raises the
 * shared nitrous count; exit measures from that position to decide on the award.
 */
#include "game/powers/CloseCall.h"

#include "game/hud/UIControl.h"
#include "game/powers/NitrousIndicator.h"
#include "physics/Collider.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"

namespace nitro {

void CloseCall::describe(Describe<CloseCall>&) {}

void CloseCall::onTriggerEnter(Collider& other) {
    if (other.tag().find("Player") == std::string::npos) return;
    entrancePoint = other.gameObject().transform().position();
    if (NitrousIndicator::NitrousCount < 100) NitrousIndicator::NitrousCount += 1;
    if (NitrousIndicator::Static) NitrousIndicator::Static->UpdateNitrousDisplay();
}

void CloseCall::onTriggerExit(Collider& other) {
    if (other.tag().find("Player") == std::string::npos) return;
    // This is the straight line between entry and exit, not the path ridden: 25 units earn the
    // award, exactly 20 do not.
    float ridden = Vec3::distance(other.gameObject().transform().position(), entrancePoint);
    if (ridden > 20 && UIControl::Static) UIControl::Static->showCoinAwardMessage();
}

}  // namespace nitro
