/*
 * Supplies the "Ground1" half of the generator pair: the build options for its set-up chunk and
 * for chunks that continue its partner's, and the tag lookup that other() depends on for
 * hand-overs.
 */
#include "game/golf/PlaneGen1.h"

#include "game/golf/PlaneGen2.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"

namespace nitro {

void PlaneGen1::describe(Describe<PlaneGen1>& d) { d.base<PlaneGen>(); }

PlaneGen* PlaneGen1::other() const { return g2.get(); }

PlaneGen::Style PlaneGen1::style(bool first) const {
    if (first)
        return {.wind = false,
                .firstCup = true,
                .continues = false,
                .marker = false,
                .placesBall = false,
                .dynamic = false};
    return {.wind = true,
            .firstCup = false,
            .continues = true,
            .marker = true,
            .placesBall = true,
            .dynamic = true};
}

void PlaneGen1::setUp(Vec3 origin) {
    ground2 = GameObject::findWithTag("Ground2");
    g2 = ground2 ? ground2->getComponent<PlaneGen2>() : nullptr;
    // The same point twice leaves no length for a start platform.
    GenerateFirst(origin, origin);
}

}  // namespace nitro
