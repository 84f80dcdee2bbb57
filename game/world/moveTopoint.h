#pragma once
// A ball that flies to the point the player taps, knocks loose physics objects away, and is
// replaced by a fresh copy at its start once it leaves the view.

#include <memory>

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class Prefab;
template <class T>
class Describe;

class moveTopoint : public Behaviour {
  public:
    Ref<Transform> startMarker, endMarker;
    float speed = 1;  // units per second along the start-end length scale
    std::shared_ptr<Prefab> effect;
    float startTime = 0;
    float journeyLength = 0;
    Vec3 startPosition{}, startRotation{};
    Vec3 hitPos{};
    bool canUpdate = false;
    // Raised by a ball just before it destroys itself; its replacement is made first and
    // starts at 0, so every live ball holds 0.
    int i = 0;

    static void describe(Describe<moveTopoint>& d);
    void start() override;
    void update() override;
    void onCollisionEnter(Collision& collision) override;
    void onBecameInvisible() override;
};

}  // namespace nitro
