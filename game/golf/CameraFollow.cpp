/*
 * Frames the golf chunks and pans from one to the next. start() derives the visible size from the
 * camera, hands the width to the game manager and checks that the ground columns fit. Move()
 * measures how far to slide from the ball's present place and starts CRMoving(), which slides,
 * glides to the terrain's centre and then lets the ball be shot. startPosition links the pans:
 * start() sets it first, and the end of a pan sets it again.
 */
#include "game/golf/CameraFollow.h"

#include <algorithm>

#include "core/Log.h"
#include "core/Text.h"
#include "game/golf/GameManager.h"
#include "game/golf/GroundManager.h"
#include "game/golf/PlayerController.h"
#include "render/Camera.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

namespace nitro {

void CameraFollow::describe(Describe<CameraFollow>& d) {
    d.field("holeFlag", &CameraFollow::holeFlag)
        .field("groundManager", &CameraFollow::groundManager)
        .method("Move", &CameraFollow::Move);
}

// Columns stand at both edges, so there is one gap fewer than columns: width 20 with 5 columns
// gives 5 units. Both comparisons are strict, and fewer than two columns are refused before the
// division could meet zero.
bool CameraFollow::spacingFits(float width, int columns, float holeWidth, float startPointSize) {
    if (columns < 2) return false;
    float spacing = width / static_cast<float>(columns - 1);
    return spacing > holeWidth && spacing > startPointSize;
}

void CameraFollow::start() {
    player = GameObject::findWithTag("Player");
    cam = Camera::main();
    GameManager* gm = GameManager::Instance();
    if (!cam || !gm) {
        Log::error("golf: the camera follow needs the main camera and the game manager");
        return;
    }
    GameObject* ground2 = GameObject::findWithTag("Ground2");
    float x = ground2 ? ground2->transform().position().x : 0;
    // The integer division drops the half: a len of 15 gives 7. With an orthographic size of 8 the
    // camera then stands at y 4 + 7 = 11.
    const int halfDepth = gm->len / 2;  // the first chunks' origin height, a whole number
    transform().setPosition({x, cam->orthographicSize * 0.5f + static_cast<float>(halfDepth), 0});
    startPosition = transform().position();
    height = 2 * cam->orthographicSize;
    width = height * cam->aspect();
    // Chunk code takes its length from here, so the value must be in place before it is used.
    gm->width = width;
    int L = gm->levelComplicated;
    float spacing = L > 1 ? width / static_cast<float>(L - 1) : 0;
    if (spacingFits(width, L, gm->holeWidth, gm->startPointSize))
        Log::info(str("golf: the screen shows ", width, " x ", height, " units; chunk columns are ",
                      spacing, " apart"));
    else
        Log::error(str("golf: the screen shows only ", width, " units across, so the ", L,
                       " chunk columns are ", spacing, " apart: not more than the cup width ",
                       gm->holeWidth, " and the start platform ", gm->startPointSize,
                       ", and the ground folds over itself; give the camera a larger "
                       "orthographic size or the chunks fewer columns"));
}

void CameraFollow::Move() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !player) return;
    // Example: width 20, startPointSize 2 and a ball 6 right of the camera give 10 + 6 - 1 = 15.
    // After that slide the ball is 9 left of the centre, 1 inside the left edge. The camera must
    // be at rest at startPosition, since the slide starts from there.
    float cal = width * 0.5f + (player->transform().position().x - transform().position().x) -
                gm->startPointSize * 0.5f;
    startRoutine(CRMoving(gm->smoothTime, cal));
}

Routine CameraFollow::CRMoving(float moveTime, float cal) {
    isMoving = true;
    const float t0 = Time::time();
    // A moveTime of zero skips the loop, so the division by it below is not reached.
    while (Time::time() - t0 < moveTime) {
        isMoving = true;
        transform().setPosition(Vec3::lerpUnclamped(startPosition, startPosition + Vec3{cal, 0, 0},
                                                    (Time::time() - t0) / moveTime));
        co_await nextFrame();
    }
    GameManager* gm = GameManager::Instance();
    const float distance = gm ? gm->distanceBottoCam : 15;
    for (;;) {
        Vec3 at = transform().position();
        // Read again each frame, so the glide follows currentGround if it changes meanwhile.
        float centre =
            groundManager ? groundManager->GetCenterY(groundManager->currentGround) : at.y;
        Vec3 target{at.x, centre + distance, at.z};
        // The exact comparison relies on moveTowards landing on the target itself. Only now are
        // the next slide's start stored and the ball released, so a shot cannot begin from a
        // half-finished pan.
        if (at.y == target.y) {
            isMoving = false;
            startPosition = at;
            if (player)
                if (auto* ball = player->getComponent<PlayerController>()) ball->canHit = true;
            if (gm) gm->niceHit = false;
            co_return;
        }
        transform().setPosition(Vec3::moveTowards(at, target, Time::deltaTime() * 30));
        co_await nextFrame();
    }
}

}  // namespace nitro
