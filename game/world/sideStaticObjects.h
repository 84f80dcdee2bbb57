#pragma once
// A behaviour that scenes carry but that does nothing.

#include "scene/Component.h"

namespace nitro {

template <class T>
class Describe;

class sideStaticObjects : public Behaviour {
  public:
    static void describe(Describe<sideStaticObjects>& d);
};

}  // namespace nitro
