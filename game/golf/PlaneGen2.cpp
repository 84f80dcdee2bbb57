/*
 * Supplies the "Ground2" half of the pair, whose set-up also fixes a, the stroke count and the
 * ball's starting place.
 */
#include "game/golf/PlaneGen2.h"

#include "game/golf/GameManager.h"
#include "game/golf/PlaneGen1.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"

namespace nitro {

void PlaneGen2::describe(Describe<PlaneGen2>& d) { d.base<PlaneGen>(); }

PlaneGen* PlaneGen2::other() const { return g1.get(); }

PlaneGen::Style PlaneGen2::style(bool first) const {
    // At set-up there is no finished chunk to continue, and setUp places the ball itself.
    return {.wind = true,
            .firstCup = false,
            .continues = !first,
            .marker = true,
            .placesBall = !first,
            .dynamic = false};
}

void PlaneGen2::setUp(Vec3 origin) {
    ground1 = GameObject::findWithTag("Ground1");
    g1 = ground1 ? ground1->getComponent<PlaneGen1>() : nullptr;
    GameManager* gm = GameManager::Instance();
    // The first hole's strokes are counted from the strokes the ball starts with.
    curStroke = gm->numberOfStroke;
    a = origin;
    b = origin + Vec3{gm->startPointSize, 0, 0};
    GenerateFirst(a, b);
    // With a startPointSize of 2, the ball goes 1 unit along from a, at a's height.
    GetPlayerPosition(a, b);
}

}  // namespace nitro
