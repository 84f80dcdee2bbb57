#include "game/golf/WindArrow.h"

#include <cmath>

#include "game/golf/GameManager.h"
#include "render/Animator.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"

namespace nitro {

void WindArrow::describe(Describe<WindArrow>& d) {
    d.field("body", &WindArrow::body).field("head", &WindArrow::head);
}

void WindArrow::awake() { anim = getComponent<Animator>(); }

void WindArrow::update() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const float wind = gm->windForce;
    if (body) body->transform().setLocalScale({gm->bodyXscale * std::fabs(wind), 1, 1});
    if (wind == 0) {
        if (head) head->transform().setLocalScale({0, 0, 0});
        return;
    }
    if (head) head->transform().setLocalScale({1, 1, 1});
    // Entering the state once lets it play on; playing it again every frame would hold it
    // at its first pose.
    const char* state = wind > 0 ? "WindLeft" : "WindRight";
    if (anim && !anim->isInState(state)) anim->play(state);
}

}  // namespace nitro
