#pragma once
// A behaviour that scenes carry but that does nothing.

#include "scene/Component.h"

namespace nitro {

template <class T>
class Describe;

class rigidbodyTravel : public Behaviour {
  public:
    static void describe(Describe<rigidbodyTravel>& d);
};

}  // namespace nitro
