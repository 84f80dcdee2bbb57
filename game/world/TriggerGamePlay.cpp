/*
 * Passes its clip to the shared SoundController when an object tagged exactly "Player" enters the
 * trigger.
 */
#include "game/world/TriggerGamePlay.h"

#include "audio/AudioClip.h"
#include "core/Log.h"
#include "game/hud/SoundController.h"
#include "physics/Collider.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"

namespace nitro {

void TriggerGamePlay::describe(Describe<TriggerGamePlay>& d) {
    d.field("_aClip", &TriggerGamePlay::_aClip);
}

void TriggerGamePlay::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != "Player") return;
    Log::info({"OnTriggerEnter ", other.gameObject().name()});
    // With no controller present the entry is still logged, but no sound is asked for.
    if (SoundController::Static) SoundController::Static->PlayVehicleSound(_aClip);
}

}  // namespace nitro
