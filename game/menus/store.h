#pragma once
// A menu behaviour that does nothing.

#include "scene/Component.h"

namespace nitro {

template <class T>
class Describe;

class store : public Behaviour {
  public:
    static void describe(Describe<store>& d);
    void start() override {}
    void update() override {}
};

}  // namespace nitro
