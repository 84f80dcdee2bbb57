#include "game/powers/coinControl.h"

#include "game/bike/playerBIKEControl.h"
#include "game/hud/SoundController.h"
#include "game/powers/NitrousIndicator.h"
#include "physics/BoxCollider.h"
#include "scene/Describe.h"
#include "scene/Engine.h"

namespace nitro {

void coinControl::describe(Describe<coinControl>& d) {
    d.field("moveToPlayer", &coinControl::moveToPlayer);
}

void coinControl::onEnable() {
    thisTrans = &transform();
    box = gameObject().getComponent<BoxCollider>();
    if (box) originalScale = box->size();
    playerBIKEControl::switchOnMagnetPower.subscribe(this, &coinControl::onMagenetPower);
    playerBIKEControl::switchOFFMagnetPower.subscribe(this, &coinControl::offMagenetPower);
    playerBIKEControl::gameEnded.subscribe(this, &coinControl::onGameEnd);
    if (isONMagetPower) onMagenetPower(nullptr, EventArgs::empty());
}

// A coin built ahead will subscribe to the bike's three events when it goes live.
void coinControl::keepReady() {
    playerBIKEControl::switchOnMagnetPower.keepOneReady();
    playerBIKEControl::switchOFFMagnetPower.keepOneReady();
    playerBIKEControl::gameEnded.keepOneReady();
}

void coinControl::onDisable() {
    playerBIKEControl::switchOnMagnetPower.unsubscribe(this, &coinControl::onMagenetPower);
    playerBIKEControl::switchOFFMagnetPower.unsubscribe(this, &coinControl::offMagenetPower);
    playerBIKEControl::gameEnded.unsubscribe(this, &coinControl::onGameEnd);
}

void coinControl::onMagenetPower(const void*, const EventArgs&) {
    isONMagetPower = true;
    // The bike destroys the collider of a coin it touched: the handle tells.
    if (box && !box->isDestroyRequested()) box->setSize({9, 9, 9});
}

void coinControl::offMagenetPower(const void*, const EventArgs&) {
    isONMagetPower = false;
    resetSize();
}

void coinControl::resetSize() {
    if (box && !box->isDestroyRequested()) box->setSize(originalScale);
}

void coinControl::onGameEnd(const void*, const EventArgs&) { destroy(gameObject()); }

void coinControl::update() {
    if (!moveToPlayer) return;
    const Vec3 target = playerBIKEControl::thisPosition;
    const Vec3 from = transform().position();
    transform().setPosition(
        Vec3::moveTowards(from, target, 2.0f * playerBIKEControl::isDoubleSpeed));
    // Arrived once the bike is ahead of the coin. A coin that lands on the bike has an equal z;
    // the test is made on where it stood before this step, since a bike slower than one step
    // per frame would have it land on it again every frame and never be ahead of it.
    if (from.z < target.z) {
        moveToPlayer = false;
        if (NitrousIndicator::NitrousCount < 100) NitrousIndicator::NitrousCount += 0.3f;
        if (NitrousIndicator::Static) NitrousIndicator::Static->UpdateNitrousDisplay();
        if (SoundController::Static) SoundController::Static->playCoinHit();
        destroy(gameObject());
    }
}

}  // namespace nitro
