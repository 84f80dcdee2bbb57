/*
 * Runs the player's bike from its activation through driving and pick-ups to the crash. While
 * currentState is playerLive, update shows or hides the nitrous effects and then drives the
 * rigidbody; a hit on a traffic car changes the state, and update then starts the fall animation
 * instead. Pick-ups arrive as triggers, and the magnet and ghost end through delayed calls.
 * Position, speed factor, ghost flag and events are static, so other objects can use them without
 * holding the bike.
 */
#include "game/bike/playerBIKEControl.h"

#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "game/bike/BIKECamera.h"
#include "game/core/GamePlayController.h"
#include "game/core/SettingsKeys.h"
#include "game/hud/SoundController.h"
#include "game/hud/UIControl.h"
#include "game/powers/Ghost.h"
#include "game/powers/GhostIndicator.h"
#include "game/powers/NitrousIndicator.h"
#include "game/powers/coinControl.h"
#include "input/Input.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"
#include "render/Camera.h"
#include "scene/Describe.h"
#include "scene/Engine.h"
#include "settings/Settings.h"
#include "tween/Tween.h"

namespace nitro {

// The names passed to invoke further down are the ones registered here, so a method's string has
// to change in both places.
void playerBIKEControl::describe(Describe<playerBIKEControl>& d) {
    d.field("turnSpeed", &playerBIKEControl::turnSpeed)
        .field("carSpeed", &playerBIKEControl::carSpeed)
        .field("tilt", &playerBIKEControl::tilt)
        .field("limits", &playerBIKEControl::limits)
        .field("carBody", &playerBIKEControl::carBody)
        .field("wheelObjs", &playerBIKEControl::wheelObjs)
        .field("wheelSpeed", &playerBIKEControl::wheelSpeed)
        .field("backAnchor", &playerBIKEControl::backAnchor)
        .field("Back_RotationTarget", &playerBIKEControl::Back_RotationTarget)
        .field("magnetPowerTime", &playerBIKEControl::magnetPowerTime)
        .method("bringBikeToGround", &playerBIKEControl::bringBikeToGround)
        .method("EndMagnetPower", &playerBIKEControl::EndMagnetPower)
        .method("switchoffmagnet", &playerBIKEControl::switchoffmagnet)
        .method("EndGhostPower", &playerBIKEControl::EndGhostPower);
}

// Statics outlast the bike. The events are emptied along with the values, as a handler left from
// an earlier run would otherwise still be called.
void playerBIKEControl::resetStatics() {
    thisPosition = {};
    isDoubleSpeed = 1;
    _gFlag = false;
    gameEnded.clear();
    switchOnMagnetPower.clear();
    switchOFFMagnetPower.clear();
}

Collider* playerBIKEControl::ownCollider() const { return gameObject().getComponent<Collider>(); }

namespace {

// Active within the bike's hierarchy. The start-up runs while the bike becomes active, before
// its children are marked active, so the flags are read along the path to the bike instead.
bool activeUnder(const GameObject& g, const GameObject& bike) {
    // Climbs from the object to the bike and fails at the first switched-off flag: a ghost under
    // an inactive body part is out even if its own flag is on. Parents above the bike are not
    // looked at.
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        if (!t->gameObject().activeSelf()) return false;
        if (&t->gameObject() == &bike) return true;
    }
    return true;
}

}  // namespace

// Searches the hierarchy afresh at each call, so ghosts switched on or off since are seen. The
// result lives in ghosts_, which the next call clears, so a caller must not keep the reference
// across calls.
const std::vector<Ghost*>& playerBIKEControl::activeGhosts() const {
    ghosts_.clear();
    gameObject().visit(true, [&](const GameObject& o) {
        for (auto& c : o.components())
            if (auto* g = dynamic_cast<Ghost*>(c.get()))
                if (g->enabled() && activeUnder(g->gameObject(), gameObject()))
                    ghosts_.push_back(g);
        return true;
    });
    return ghosts_;
}
Rigidbody* playerBIKEControl::body() const { return gameObject().getComponent<Rigidbody>(); }

// ---------------------------------------------------------------- start-up

void playerBIKEControl::onEnable() {
    // The sign picks the side to which a later fall throws the bike; it stays the same until the
    // bike is enabled again.
    rotateDir = Random::range(-4, 4) >= 1 ? 1.0f : -1.0f;
    thisTrans = &transform();
    // Published from the moment the bike is on the road, so nothing reads the last run's.
    thisPosition = thisTrans->position();

    // Cleared first, so a bike without an active "Effect" object ends up with null, which the
    // nitrous methods check for. If several match, the last one visited wins.
    particleParent = nullptr;
    gameObject().visit(true, [&](const GameObject& g) {
        if (g.name().find("Effect") != std::string::npos && activeUnder(g, gameObject()))
            particleParent = const_cast<GameObject*>(&g);
        return true;
    });

    // The factor is static and could still hold a boost from the run before.
    isDoubleSpeed = 1;
    if (Camera* main = Camera::main()) bikeScript = main->gameObject().getComponent<BIKECamera>();
    // The bike hands itself to the camera, which has nothing to follow until this is set.
    if (bikeScript) bikeScript->targetTrans = thisTrans;
    // Starts with the ghost off: a solid collider, a cleared flag and the normal material, even if
    // the bike was disabled in the middle of a ghost.
    EndGhostPower();
}

// ---------------------------------------------------------------- every frame

void playerBIKEControl::update() {
    if (currentState == playerstates::playerLive) {
        // The order matters for the speed needle: LiveUpdate sets it to 0 or 2, and braking in
        // playerIFixedUpdate then overrides that with 1.
        LiveUpdate();
        playerIFixedUpdate();
    } else {
        fallStep();
    }
}

void playerBIKEControl::LiveUpdate() {
    // Turns a tenth of the remaining way per frame towards the pose that the nitrous methods
    // choose, so the bike leans into and out of a boost gradually.
    if (backAnchor)
        backAnchor->setLocalRotation(
            Quat::lerp(backAnchor->localRotation(), back_currentRotation, 0.1f));
    // Exactly 1 means normal speed; any other value counts as a boost. One of the two methods runs
    // in each live frame, so both must stand being repeated.
    if (isDoubleSpeed == 1.0f) {
        hideNitrousParticle();
        if (UIControl::Static) UIControl::Static->neddleIndex = 0;
    } else {
        showNitrousParticle();
    }
}

void playerBIKEControl::showNitrousParticle() {
    if (particleParent) particleParent->setActive(true);
    if (SoundController::Static && SoundController::Static->boostAudioControl)
        SoundController::Static->boostAudioControl->setEnabled(true);
    if (UIControl::Static) {
        UIControl::Static->neddleIndex = 2;
        if (UIControl::Static->NitrousParticle) UIControl::Static->NitrousParticle->setActive(true);
    }
    isUsingNitrous = true;
    back_currentRotation = Back_RotationTarget;
}

// Leaves the needle alone, which the caller resets itself.
void playerBIKEControl::hideNitrousParticle() {
    if (particleParent) particleParent->setActive(false);
    back_currentRotation = Quat::identity();
    isUsingNitrous = false;
    if (SoundController::Static && SoundController::Static->boostAudioControl)
        SoundController::Static->boostAudioControl->setEnabled(false);
    if (UIControl::Static && UIControl::Static->NitrousParticle)
        UIControl::Static->NitrousParticle->setActive(false);
}

void playerBIKEControl::playerIFixedUpdate() {
    // Published before this frame's movement is applied, so readers get the place where the step
    // began.
    thisPosition = thisTrans ? thisTrans->position() : transform().position();

    if (UIControl::isBrakesOn) {
        // A divisor for the forward speed: braking halves it and leaves steering as it is.
        brakeSpeed = 2;
        if (UIControl::Static) UIControl::Static->neddleIndex = 1;
        if (SoundController::Static) SoundController::Static->playBrakeSound();
    } else {
        brakeSpeed = 1;
    }

    // Past half tilt the reading is pulled a small step towards full tilt.
    const float dt = Time::deltaTime();
    // Read anew in each frame, so the pull does not build up: with dt = 0.06, a reading of 0.6
    // becomes 0.6 + 0.4 * 0.01 = 0.604. The cap of 1 keeps a very long frame from overshooting
    // full tilt.
    float a = Input::acceleration().x;
    if (a < -0.5f)
        a += (-1.0f - a) * std::min(1.0f, dt / 6.0f);
    else if (a > 0.5f)
        a += (1.0f - a) * std::min(1.0f, dt / 6.0f);

    for (auto& w : wheelObjs)
        if (w) w->rotate(Vec3::right(), -(wheelSpeed * dt), Space::Self);

    Rigidbody* rb = body();
    if (!rb) return;
    // turnSpeed scales both axes, so at 0 the bike neither steers nor advances. With a = 0.5,
    // carSpeed 10, a boost of 2, brakes on and turnSpeed 3, the velocity is x = 4 * 0.5 * 3 = 6
    // and z = 10 * 2 / 2 * 3 = 30.
    rb->setVelocity(Vec3{4 * a, 0, carSpeed * isDoubleSpeed / brakeSpeed} * turnSpeed);
    Vec3 p = rb->position();
    // With no limits both bounds are p.x and the clamp changes nothing. Given limits must run from
    // low to high, as std::clamp requires.
    float lo = limits.size() > 0 ? limits[0] : p.x, hi = limits.size() > 1 ? limits[1] : p.x;
    // Writing y as 0 holds the bike at road height whatever the physics did.
    rb->setPosition({std::clamp(p.x, lo, hi), 0, p.z});
    // The sideways speed sets both angles: at x = 6 and tilt 2 the bike yaws by 12 degrees while
    // its body leans by -12.
    float v = rb->velocity().x;
    rb->setRotation(Quat::euler(0, v * tilt, 0));
    if (carBody) carBody->setRotation(Quat::euler(0, 0, -v * tilt));
}

// ---------------------------------------------------------------- the fall

void playerBIKEControl::fallStep() {
    // isbikefalldown makes the tweens start once instead of in each dead frame; it is cleared at
    // the end and set again by bringBikeToGround.
    if (!isbikefalldown || !backAnchor) return;
    GameObject& anchor = backAnchor->gameObject();
    Vec3 p = thisTrans ? thisTrans->position() : transform().position();
    // After a crash under nitrous the bike is thrown high and bringBikeToGround follows 0.3 s
    // later; otherwise it tips over sideways at once.
    if (isUsingNitrous) {
        Tween::rotateTo(anchor, Vec3{180 * rotateDir, 0, 0}, {.time = 1.0f});
        Tween::moveTo(anchor, p + Vec3{10 * rotateDir, 15, 40}, {.time = 2.0f});
        invoke("bringBikeToGround", 0.3f);
    } else {
        Tween::rotateTo(anchor, Vec3{0, 50 * rotateDir, 70 * rotateDir}, {.time = 1.0f});
        Tween::moveTo(anchor, p + Vec3{10 * rotateDir, 0, 40}, {.time = 2.0f});
    }
    isbikefalldown = false;
}

// Second stage of the nitrous fall. Setting isbikefalldown and clearing isUsingNitrous sends the
// next fallStep through its plain branch, which finishes the fall.
void playerBIKEControl::bringBikeToGround() {
    if (backAnchor) {
        Vec3 p = thisTrans ? thisTrans->position() : transform().position();
        Tween::moveTo(backAnchor->gameObject(), p + Vec3{0, 90 * rotateDir, 60}, {.time = 1.5f});
    }
    isbikefalldown = true;
    isUsingNitrous = false;
}

// ---------------------------------------------------------------- pick-ups

void playerBIKEControl::EndMagnetPower() {
    if (switchOFFMagnetPower.hasSubscribers())
        switchOFFMagnetPower.raise(nullptr, EventArgs::empty());
}

void playerBIKEControl::switchoffmagnet() { EndMagnetPower(); }

// Undoes what the ghost pick-up switched on. It also runs from onEnable, so it must work when no
// ghost was active.
void playerBIKEControl::EndGhostPower() {
    if (Collider* c = ownCollider()) c->setIsTrigger(false);
    _gFlag = false;
    for (Ghost* g : activeGhosts()) g->ChangeMaterial(false);
}

static void playPickUp() {
    if (SoundController::Static) SoundController::Static->PlayPowerPickUp();
}

// Sorts pick-ups by text found in the tag or name, and the first match wins: a tag containing
// "coin" comes before the names. An object that matches none is ignored.
void playerBIKEControl::onTriggerEnter(Collider& c) {
    GameObject& other = c.gameObject();
    if (c.tag().find("coin") != std::string::npos) {
        if (auto* coin = other.getComponent<coinControl>()) coin->moveToPlayer = true;
        // Just the collider goes, so the coin itself can still fly to the player but cannot be
        // counted a second time.
        destroy(c);
        ++GamePlayController::collectedCoinsCounts;
    } else if (other.name().find("Magnet") != std::string::npos) {
        destroy(other);
        if (switchOnMagnetPower.hasSubscribers())
            switchOnMagnetPower.raise(nullptr, EventArgs::empty());
        // The stored count lengthens the power by one second per unit: a base of 10 with a count
        // of 3 lasts 13 seconds.
        invoke("EndMagnetPower",
               magnetPowerTime + static_cast<float>(Settings::getInt(keys::kMagnetCount, 0)));
        playPickUp();
    } else if (other.name().find("Ghost") != std::string::npos) {
        destroy(other);
        // As a trigger the bike's collider no longer blocks on traffic, and _gFlag makes
        // onCollisionEnter ignore a contact that is still reported.
        if (Collider* own = ownCollider()) own->setIsTrigger(true);
        _gFlag = true;
        int count = 0;
        for (Ghost* g : activeGhosts()) {
            g->ChangeMaterial(true);
            ++count;
        }
        Log::info(str(count));
        // A second ghost picked up during the first gets its full time, because the earlier end is
        // dropped. The cancel must come before the new invoke, or it would drop that one too.
        cancelInvoke("EndGhostPower");
        invoke("EndGhostPower", GhostIndicator::countDownTime +
                                    static_cast<float>(Settings::getInt(keys::kGhost, 0)));
        if (GhostIndicator::Static) {
            GhostIndicator::Static->StartTimer();
            GhostIndicator::Static->isGhostOn = true;
        }
        playPickUp();
    } else if (other.name().find("InstantNitrous") != std::string::npos) {
        destroy(other);
        // The count is static and grows even without an indicator in the scene; the display is
        // refreshed after the change so that it shows the new value.
        NitrousIndicator::NitrousCount += 30;
        if (NitrousIndicator::Static) NitrousIndicator::Static->UpdateNitrousDisplay();
        playPickUp();
    }
}

// ---------------------------------------------------------------- the crash

void playerBIKEControl::onCollisionEnter(Collision& collision) {
    if (_gFlag) return;
    Collider& other = collision.collider();
    // Touching anything whose tag lacks "trafficCar" does not end the run.
    if (other.tag().find("trafficCar") == std::string::npos) return;
    GameObject& hitObject = collision.gameObject();

    // The zeroed speeds remove the bike's drive and stop its wheels.
    carSpeed = 0;
    wheelSpeed = 0;
    isDoubleSpeed = 0;
    turnSpeed = 0;
    Rigidbody* rb = body();
    if (rb) rb->setVelocity(Vec3::zero());
    // The shared factor is left at its normal value. isUsingNitrous is not touched, since fallStep
    // reads it to choose the kind of fall.
    isDoubleSpeed = 1;
    // Set before the event is raised, so handlers already find the run ended; the camera stops
    // following on the same flag.
    GamePlayController::isGameEnded = true;
    if (gameEnded.hasSubscribers()) gameEnded.raise(nullptr, EventArgs::empty());

    if (Camera* main = Camera::main())
        Tween::shakePosition(main->gameObject(), Vec3{1, 1, 1}, {.time = 0.6f});
    // Freezing the rigidbody keeps the impact from pushing the bike about while the fall is
    // animated on backAnchor.
    if (rb) rb->setConstraints(RigidbodyConstraints::FreezeAll);
    if (SoundController::Static) {
        SoundController::Static->PlayBIKECrashSound();
        // LiveUpdate no longer runs after the crash, so the boost sound has to be switched off
        // here.
        if (SoundController::Static->boostAudioControl)
            SoundController::Static->boostAudioControl->setEnabled(false);
    }
    hitObject.sendMessage("StopCar", {}, false);
    Tween::rotateTo(hitObject, Vec3{0, 25.0f * Random::range(-1, 2), 0}, {.time = 1.0f});
    // From the next update on, fallStep takes the place of driving.
    currentState = playerstates::Playerdead;
    // With its collider off, the bike cannot hit a second car and end the run again.
    if (Collider* own = ownCollider()) own->setEnabled(false);
}

}  // namespace nitro
