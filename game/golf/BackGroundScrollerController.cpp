/*
 * Keeps a row of three pieces going under a camera that moves towards larger x. start() fixes the
 * order of the pieces and the first milestone; update() compares the camera with it and, once it
 * is reached, moves the rear piece and passes the three roles on.
 */
#include "game/golf/BackGroundScrollerController.h"

#include "core/Log.h"
#include "render/Camera.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"

namespace nitro {

void BackGroundScrollerController::Chain::describe(Describe<Chain>& d) {
    d.field("tail", &Chain::tail).field("current", &Chain::current).field("head", &Chain::head);
}

void BackGroundScrollerController::describe(Describe<BackGroundScrollerController>& d) {
    d.field("backGround", &BackGroundScrollerController::backGround);
}

void BackGroundScrollerController::start() {
    chain = Chain{0, 1, 2};
    mileStone = Range;
    if (backGround.size() < 3)
        Log::warning("golf: the background scroller needs three pieces; it has " +
                     std::to_string(backGround.size()));
}

void BackGroundScrollerController::update() {
    Camera* cam = Camera::main();
    // The chain holds the indices 0 to 2, so fewer than three pieces would be read out of range.
    if (!cam || backGround.size() < 3) return;
    if (cam->transform().position().x < mileStone) return;
    GameObject* tail = backGround[static_cast<size_t>(chain.tail)].get();
    GameObject* head = backGround[static_cast<size_t>(chain.head)].get();
    if (tail && head) {
        Transform& t = tail->transform();
        Vec3 p = t.position();
        t.setPosition({head->transform().position().x + Range, p.y, p.z});
        // Half a turn about y more: mirrored, so its edges meet its neighbour's.
        t.setRotation(Quat::angleAxis(180, Vec3::up()) * t.rotation());
    }
    // From {0, 1, 2} the roles become {1, 2, 0}: piece 0, just moved, is the new head. This and
    // the milestone advance even when a piece is null, so the two stay in step.
    chain = Chain{chain.current, chain.head, chain.tail};
    mileStone += Range;
}

}  // namespace nitro
