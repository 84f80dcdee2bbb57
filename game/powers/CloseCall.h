#pragma once
// A trigger volume beside a traffic vehicle: entering it adds a nitrous point; leaving it after
// riding more than 20 units inside earns the ten-coin close-call award.

#include "core/Math.h"
#include "scene/Component.h"

namespace nitro {

template <class T>
class Describe;

class CloseCall : public Behaviour {
  public:
    Vec3 entrancePoint{};

    static void describe(Describe<CloseCall>& d);
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace nitro
