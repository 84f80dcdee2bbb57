#pragma once
// Shows the current wind: an arrow whose shaft grows with the wind's strength (bodyXscale per
// unit), its head hidden when there is no wind, and the animator in "WindLeft" (positive wind,
// which pushes the ball towards -x) or "WindRight".

#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class Animator;
template <class T>
class Describe;

class WindArrow : public Behaviour {
  public:
    Ref<GameObject> body, head;
    Ref<Animator> anim;

    static void describe(Describe<WindArrow>& d);

    void awake() override;
    void update() override;
};

}  // namespace nitro
