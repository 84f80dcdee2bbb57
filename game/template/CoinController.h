#pragma once
// The template's animated coin: from its first frame it turns about its own y axis (2 degrees
// a frame) and bobs (up 0.5 units in 0.5 s, down again in 0.5 s, for ever). GoUp makes it fly
// up 10 units in 0.5 s; then it hides, switches its collider on, moves to the origin and
// becomes a child of the wallet's object, ready to be used again.

#include "scene/Component.h"
#include "scene/Routine.h"

namespace nitro {
template <class T>
class Describe;
}

namespace Tolvo {

class CoinController : public nitro::Behaviour {
  public:
    bool stop = false;

    static void describe(nitro::Describe<CoinController>& d);

    void start() override;
    void GoUp();

    nitro::Routine Rotate();
    nitro::Routine Bounce();
    nitro::Routine Up();
};

}  // namespace Tolvo
