#pragma once
// Turns a needle with the vertical speed of the rigid body on the same object.

#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

template <class T>
class Describe;

class rigidSpeed : public Behaviour {
  public:
    Ref<Transform> needle;
    static void describe(Describe<rigidSpeed>& d);
    void update() override;
};

}  // namespace nitro
