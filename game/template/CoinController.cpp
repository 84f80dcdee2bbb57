/*
 * Animates a coin with routines that advance once a frame. start launches the turn and the bob;
 * GoUp sets stop, which ends the bob but not the turn, and launches the flight, after which the
 * coin is hidden and parked under the wallet.
 */
#include "game/template/CoinController.h"

#include <algorithm>

#include "game/template/CoinManager.h"
#include "physics/Collider.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "scene/Time.h"
#include "scene/Transform.h"

namespace Tolvo {

using namespace nitro;

namespace {
constexpr float kBounceHeight = 0.5f, kBounceLeg = 0.5f;  // up, then down, linear
constexpr float kUpHeight = 10, kUpTime = 0.5f;
}  // namespace

void CoinController::describe(Describe<CoinController>& d) {
    d.field("stop", &CoinController::stop).method("GoUp", &CoinController::GoUp);
}

void CoinController::start() {
    startRoutine(Rotate());
    startRoutine(Bounce());
}

Routine CoinController::Rotate() {
    for (;;) {
        transform().rotate({0, 2, 0});
        co_await nextFrame();
    }
}

Routine CoinController::Bounce() {
    while (!stop) {
        for (float dir : {1.f, -1.f}) {
            Vec3 from = transform().localPosition();
            // s is capped at the leg's length, so an unbroken leg ends exactly 0.5 units away and
            // the way down ends where the way up began.
            for (float s = 0; s < kBounceLeg && !stop;) {
                co_await nextFrame();
                s = std::min(s + Time::deltaTime(), kBounceLeg);
                transform().setLocalPosition(from +
                                             Vec3{0, dir * kBounceHeight * s / kBounceLeg, 0});
            }
        }
    }
}

void CoinController::GoUp() {
    stop = true;
    startRoutine(Up());
}

Routine CoinController::Up() {
    // The flight starts from wherever the bob has left the coin; 0.1 s in, it is 2 units higher.
    Vec3 from = transform().localPosition();
    for (float s = 0; s < kUpTime;) {
        co_await nextFrame();
        s = std::min(s + Time::deltaTime(), kUpTime);
        transform().setLocalPosition(from + Vec3{0, kUpHeight * s / kUpTime, 0});
    }
    // No wait follows, so the rest finishes in this same step; hiding first keeps the jump to the
    // origin from being seen.
    gameObject().setActive(false);
    if (auto* c = getComponent<Collider>()) c->setEnabled(true);
    transform().setPosition({0, 0, 0});
    if (CoinManager* wallet = CoinManager::Instance()) transform().setParent(&wallet->transform());
}

}  // namespace Tolvo
