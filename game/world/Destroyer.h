#pragma once
// Removes its object as soon as no camera sees it any more.

#include "scene/Component.h"

namespace nitro {

template <class T>
class Describe;

class Destroyer : public Behaviour {
  public:
    static void describe(Describe<Destroyer>& d);
    void onBecameInvisible() override;
};

}  // namespace nitro
