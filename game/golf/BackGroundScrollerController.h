#pragma once
// Leapfrogs the background pieces (each Range units long, lying side by side, every other one
// mirrored so that their edges meet) ahead of the main camera: when the camera passes the
// next milestone, the piece at the tail moves beyond the head, mirrored. One piece per frame.

#include <vector>

#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

template <class T>
class Describe;

class BackGroundScrollerController : public Behaviour {
  public:
    // Indices into backGround: the piece left behind, the one in view, the one ahead.
    struct Chain {
        int tail = 0, current = 1, head = 2;
        static void describe(Describe<Chain>& d);
    };
    static constexpr float Range = 120.9f;  // length of one piece in world units

    std::vector<Ref<GameObject>> backGround;
    Chain chain;
    float mileStone = Range;  // camera x of the next leapfrog

    static void describe(Describe<BackGroundScrollerController>& d);

    void start() override;
    void update() override;
};

}  // namespace nitro
