#pragma once
// Which of the two alternating grounds is current (currentGround: 1 or 2, 2 at start; the
// generators flip it at every hand-over), their colliders, and the vertical centre of a
// ground's top surface, which the camera frames. On the object tagged "GroundGenerator".

#include <vector>

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"
#include "scene/Routine.h"

namespace nitro {

class PolygonCollider2D;
template <class T>
class Describe;

class GroundManager : public Behaviour {
  public:
    // Declared for scenes that want one; the golf behaviours find the manager by its tag.
    static GroundManager* Instance() { return instance_.get(); }
    static void setInstance(GroundManager* m) { instance_ = m; }
    static void resetStatics() { instance_ = nullptr; }

    Ref<GameObject> groundHolder1, groundHolder2;
    int currentGround = 2;
    // Taken 0.1 s after set-up, once the generators have added them.
    Ref<PolygonCollider2D> holderCollider1, holderCollider2;

    static void describe(Describe<GroundManager>& d);

    void start() override;
    Routine GetPolygonCollder_IEmun();
    // Midway between the highest and lowest top point of ground 1 or 2, in its collider's
    // local units; -1 for another index (or a ground without a collider).
    float GetCenterY(int groundIndex);
    // The highest / lowest y of an outline's top: every point but the last two (the bottom
    // corners of a chunk). An outline of fewer than three points gives its first y.
    static float FindYMax(const std::vector<Vec2>& points);
    static float FindYMin(const std::vector<Vec2>& points);

  private:
    static inline Ref<GroundManager> instance_;
};

}  // namespace nitro
