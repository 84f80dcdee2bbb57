#include "game/golf/PlayerController.h"

#include <cmath>

#include "core/Log.h"
#include "game/golf/CameraFollow.h"
#include "game/golf/GameManager.h"
#include "game/golf/PlaneGen1.h"
#include "game/golf/PlaneGen2.h"
#include "game/services/SoundManager.h"
#include "input/Input.h"
#include "physics2d/CircleCollider2D.h"
#include "physics2d/Physics2D.h"
#include "physics2d/PhysicsMaterial2D.h"
#include "physics2d/Rigidbody2D.h"
#include "render/Camera.h"
#include "render/SpriteRenderer.h"
#include "render/TrailRenderer.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

namespace nitro {

namespace {

// World point on the play plane (5 in front of the camera) under a screen point.
Vec3 toWorld(const Camera* cam, Vec2 screen) {
    return cam ? cam->screenToWorldPoint({screen.x, screen.y, 5}) : Vec3{screen.x, screen.y, 5};
}

bool cameraMoving() {
    Camera* cam = Camera::main();
    CameraFollow* follow = cam ? cam->getComponent<CameraFollow>() : nullptr;
    return follow && follow->isMoving;
}

void tint(GameObject* arrow, const char* child, Color c) {
    Transform* t = arrow ? arrow->transform().find(child) : nullptr;
    if (!t) return;
    for (SpriteRenderer* s : t->gameObject().getComponents<SpriteRenderer>()) s->setColor(c);
}

}  // namespace

void PlayerController::describe(Describe<PlayerController>& d) {
    d.field("force", &PlayerController::force)
        .field("hitcount", &PlayerController::hitcount)
        .field("checkRate", &PlayerController::checkRate)
        .method("Die", &PlayerController::Die)
        .method("DisableTrail", &PlayerController::DisableTrail);
}

// ---------------------------------------------------------------- lifecycle

void PlayerController::onEnable() {
    trailRender = getComponent<TrailRenderer>();
    // A trail erased for a moment keeps the length it had before.
    if (trailRender && trailRender->time() > 0) timeTrail = trailRender->time();
    PlaneGen1::ResetPositionPlayer.subscribe(this, &PlayerController::DisableTrail);
    PlaneGen2::ResetPositionPlayer.subscribe(this, &PlayerController::DisableTrail);
}

void PlayerController::onDisable() {
    PlaneGen1::ResetPositionPlayer.unsubscribe(this, &PlayerController::DisableTrail);
    PlaneGen2::ResetPositionPlayer.unsubscribe(this, &PlayerController::DisableTrail);
}

void PlayerController::start() {
    if (GameManager* gm = GameManager::Instance()) {
        checkGround = gm->checkGround;
        checkGroundRadius = gm->checkGroundRadius;
        layer = gm->groundLayer;
        invisibleArrow = gm->inviArrow;
        arrow = gm->dragArrow;
        targetArrow = gm->targetArrow;
        targetInArrow = gm->targetInArrow;
        hitcount = gm->numberOfStroke;
        force = gm->force;
        isMoving = gm->isMoving;
        isNotMoving = gm->isNotMoving;
        checkRate = gm->checkRate;
    } else {
        Log::warning("golf: the ball found no game manager; it keeps its own settings");
    }
    Vec3 p = transform().position();
    transform().setPosition({p.x, p.y, 5});
    startTime = Time::time();
    myRB = getComponent<Rigidbody2D>();
    if (arrow) arrow->setActive(false);
    cCollider = getComponent<CircleCollider2D>();
    if (cCollider) {
        std::shared_ptr<PhysicsMaterial2D> m = cCollider->sharedMaterial();
        if (!m) {
            m = std::make_shared<PhysicsMaterial2D>();
            cCollider->setSharedMaterial(m);
        }
        if (GameManager* gm = GameManager::Instance()) {
            m->setFriction(gm->friction);
            m->setBounciness(gm->bounciness);
        }
    }
}

void PlayerController::update() {
    Vec3 at = checkGround ? checkGround->position() : transform().position();
    isGrounded = Physics2D::overlapCircle({at.x, at.y}, checkGroundRadius, layer) != nullptr;
    CheckObjectMoving();
    if (!isGrounded && myRB) {
        // Once per frame, not per second: the push of a wind grows with the frame rate (at
        // 60 frames per second twice what it is at 30).
        float wind = GameManager::Instance() ? GameManager::Instance()->windForce : 0;
        myRB->addForce({-wind, 0});
    }
    if (canDrag && hitcount == 0) startRoutine(CheckHitCount());
    MouseInput();
    if (isHoldingMouse && Input::getButtonUp("Fire1")) isHoldingMouse = false;
    if (cameraMoving() && arrow) arrow->setActive(false);
}

// ---------------------------------------------------------------- rest and strokes

void PlayerController::CheckObjectMoving() {
    float now = Time::time();
    if (now <= startTime) return;
    Vec3 here = transform().position();
    // How far it went since the last test, not how its distance from the origin changed: far
    // from the origin a ball rolling sideways hardly changes that distance.
    float d = Vec3::distance(currentPlayerPosition, here);
    if (d < kRestDistance) {
        if (cameraMoving()) {
            canDrag = false;
            if (Input::getButton("Fire1")) {
                isHoldingMouse = true;
                trackMouse = false;  // that press is given up, not resumed after the pan
            }
        } else {
            canDrag = true;
        }
    } else {
        canDrag = false;
    }
    currentPlayerPosition = here;
    startTime = now + checkRate;
}

Routine PlayerController::CheckHitCount() {
    co_await waitSeconds(0.5f);
    if (!canDrag) co_return;
    co_await waitSeconds(0.5f);
    if (hitcount == 0 && !checkTwo) {
        checkTwo = true;
        Log::info("golf: out of strokes");
        Die();
    }
}

void PlayerController::Die() { PlayerDied.raise(); }

// ---------------------------------------------------------------- the shot

void PlayerController::MouseInput() {
    if (isHoldingMouse) return;
    Camera* cam = Camera::main();
    Vec3 pointer3 = Input::mousePosition();
    Vec2 pointer{pointer3.x, pointer3.y};
    // (A press on the screen interface is the interface's: the game does not see it.)
    if (Input::getButtonDown("Fire1")) {
        trackMouse = true;
        if (arrow) arrow->setActive(true);
        lastPosition = toWorld(cam, pointer);
        // Each drag starts at its own press: a release in the same frame is no shot.
        newPosition = lastPosition;
        pressedAt_ = pointer;
        if (invisibleArrow) invisibleArrow->transform().setPosition(transform().position());
        if (arrow) arrow->transform().setPosition(lastPosition);
    }
    if (Input::getButtonUp("Fire1")) {
        // Only a release that ends a press of this ball's shot counts.
        if (trackMouse) {
            trackMouse = false;
            aim(pointer);  // the drag ends where the pointer is let go
            Vec3 ball = transform().position();
            Vec3 target = targetInArrow ? targetInArrow->transform().position() : ball;
            Vec2 dir = Vec2{target.x - ball.x, target.y - ball.y}.normalized();
            bool dragged = (pointer - pressedAt_).length() >= kMinDragPixels;
            if (dragged && shotAllowed() && myRB) {
                float strength = force * Vec3::distance(newPosition, lastPosition);
                myRB->addForce(dir * strength);
                hitcount -= 1;
                // Moving now: no second shot and no hole before the next rest test says so.
                canDrag = false;
                if (Tolvo::SoundManager* sounds = Tolvo::SoundManager::Instance())
                    sounds->PlaySound(sounds->hit, false, true, 1);
            }
        }
        if (arrow) arrow->setActive(false);
    }
    if (trackMouse) aim(pointer);
}

void PlayerController::aim(Vec2 pointer) {
    Camera* cam = Camera::main();
    newPosition = toWorld(cam, pointer);
    Vec3 from = cam ? cam->worldToScreenPoint(lastPosition) : lastPosition;
    float angle = std::atan2(pointer.y - from.y, pointer.x - from.x) * 57.29578f;
    Quat turn = Quat::euler({0, 0, angle});
    if (invisibleArrow) {
        invisibleArrow->transform().setRotation(turn);
        invisibleArrow->transform().setPosition(transform().position());
    }
    if (!arrow) return;
    arrow->transform().setRotation(turn);
    if (Transform* body = arrow->transform().find("Body")) {
        Vec3 s = body->localScale();
        body->setLocalScale({Vec3::distance(newPosition, lastPosition), s.y, 1});
    }
    if (Transform* head = arrow->transform().find("Head"); head && targetArrow)
        head->setPosition(targetArrow->transform().position());
    Color c = shotAllowed() ? isMoving : isNotMoving;
    tint(arrow.get(), "Body", c);
    tint(arrow.get(), "Head", c);
}

// ---------------------------------------------------------------- the trail

void PlayerController::DisableTrail() { startRoutine(DisableTrail_IEnum()); }

Routine PlayerController::DisableTrail_IEnum() {
    if (trailRender) trailRender->setTime(0);
    co_await waitSeconds(timeTrail + 0.03f);
    if (trailRender) trailRender->setTime(timeTrail);
}

}  // namespace nitro
