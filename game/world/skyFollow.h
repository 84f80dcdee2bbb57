#pragma once
// Keeps a sky or backdrop level with a target along the road (x and z follow, the height does
// not), until the run ends.

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

template <class T>
class Describe;

class skyFollow : public Behaviour {
  public:
    Ref<Transform> targetTrans;
    Vec3 offset{};
    Ref<Transform> thisTransform;

    static void describe(Describe<skyFollow>& d);
    void start() override;
    void lateUpdate() override;
};

}  // namespace nitro
