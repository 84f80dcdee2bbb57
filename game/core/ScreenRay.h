#pragma once
// The game's button test: a ray from a camera through a screen point, the first object hit.
// The ray only meets layers the camera draws, so an interface camera never picks up the world
// behind its buttons.

#include "core/Math.h"
#include "physics/Physics.h"

namespace nitro {

class Camera;
class GameObject;

class ScreenRay {
  public:
    // The first object within maxDistance (Physics::kInfinity for no limit), or null.
    static GameObject* hit(const Camera* camera, Vec3 screenPoint, float maxDistance = 500);
};

}  // namespace nitro
