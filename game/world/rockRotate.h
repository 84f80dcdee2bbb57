#pragma once
// Turns a rock to one of 36 directions once, then removes itself.

#include "scene/Component.h"

namespace nitro {

template <class T>
class Describe;

class rockRotate : public Behaviour {
  public:
    static void describe(Describe<rockRotate>& d);
    void start() override;
};

}  // namespace nitro
