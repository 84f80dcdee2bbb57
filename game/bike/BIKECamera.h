#pragma once
// The chase camera: a fixed place across the road and a fixed height, moving along the road
// with the bike; a small table of views cycled by a button; after the run it drifts and rests.

#include <vector>

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

template <class T>
class Describe;

class BIKECamera : public Behaviour {
  public:
    static inline Ref<BIKECamera> Static;
    static void resetStatics() { Static = nullptr; }

    Ref<Transform> targetTrans;
    Ref<Transform> thisTransform;
    std::vector<Vec3> OffectTypes;   // x, y: world x and y; z: added to the bike's z
    std::vector<Vec3> camRotations;  // world Euler angles per view
    Vec3 offset{};
    int camIndex = 0;
    float speed = 0.2f;
    bool justOnce = false;

    static void describe(Describe<BIKECamera>& d);

    void start() override;
    void lateUpdate() override;
    void ChangeCamera();
    void disableScript();
};

}  // namespace nitro
