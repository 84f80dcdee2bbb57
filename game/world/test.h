#pragma once
// A test rotation: Up Arrow tilts an object forward and back.

#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

template <class T>
class Describe;

class test : public Behaviour {
  public:
    Ref<GameObject> gb;
    static void describe(Describe<test>& d);
    void update() override;
    void Brake_rotation();
    void normalPosition();
};

}  // namespace nitro
