/*
 * Moves a partner block forward when the player enters the trigger, then ignores further entries
 * for half a second. The block listens for the end of the run only while it is enabled. That event
 * cancels the pending call that would make the trigger ready again.
 */
#include "game/world/RoadGenerator.h"

#include "core/Text.h"
#include "game/bike/playerBIKEControl.h"
#include "physics/Collider.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"

namespace nitro {

void RoadGenerator::describe(Describe<RoadGenerator>& d) {
    d.field("otherRoadBlock", &RoadGenerator::otherRoadBlock)
        .field("BlockDistance", &RoadGenerator::BlockDistance)
        .method("SwitchRoadBlocks", &RoadGenerator::SwitchRoadBlocks);
}

void RoadGenerator::onEnable() {
    playerBIKEControl::gameEnded.subscribe(this, &RoadGenerator::cancelDestroy);
}

void RoadGenerator::onDisable() {
    playerBIKEControl::gameEnded.unsubscribe(this, &RoadGenerator::cancelDestroy);
}

void RoadGenerator::cancelDestroy(const void*, const EventArgs&) {
    // If a move has just happened, justOnce then stays true and this block moves its partner no
    // more.
    cancelInvoke("SwitchRoadBlocks");
}

void RoadGenerator::SwitchRoadBlocks() { justOnce = false; }

void RoadGenerator::onTriggerEnter(Collider& other) {
    // The tag only has to contain "Player", so longer tags match too.
    if (other.tag().find("Player") == std::string::npos || justOnce || !otherRoadBlock) return;
    otherRoadBlock->setName(str("road", roadBlockCount));
    ++roadBlockCount;
    otherRoadBlock->transform().translate(Vec3::forward() * BlockDistance, Space::Self);
    // Set at once, so a second collider entering within the half second cannot move the partner
    // twice.
    justOnce = true;
    invoke("SwitchRoadBlocks", 0.5f);
}

}  // namespace nitro
