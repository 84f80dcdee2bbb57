#pragma once
// A traffic vehicle: drives straight along its own forward axis, spins its wheels, vanishes
// behind the bike out of sight or when it touches other traffic, and stops when hit.

#include <utility>
#include <vector>

#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

template <class T>
class Describe;

class trafficCar : public Behaviour {
  public:
    Ref<Transform> thisTrans;
    float speed = 10;  // world units per second along its own forward axis
    std::vector<Ref<Transform>> wheelObjs;
    float wheelTurnSpeed = 360;  // the wheels turn by twice this, in degrees per second

    static void describe(Describe<trafficCar>& d);
    // A reused car's wheel list keeps its storage (ObjectPool).
    using KeptStorage = std::vector<Ref<Transform>>;
    KeptStorage keepStorage() {
        wheelObjs.clear();
        return std::move(wheelObjs);
    }
    void reuseStorage(KeptStorage&& kept) { wheelObjs = std::move(kept); }

    void start() override;
    void update() override;
    void onCollisionEnter(Collision& collision) override;
    void onBecameInvisible() override;
    void StopCar();
    // Drives at `newSpeed` from now on; the wheels spin in proportion.
    void driveAt(float newSpeed);
};

}  // namespace nitro
