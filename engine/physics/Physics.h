#pragma once
// 3D physics queries and settings of the running engine, for game code. Without an engine or
// a physics system, queries find nothing.

#include <limits>

#include "core/Math.h"
#include "physics/RaycastHit.h"
#include "scene/LayerMask.h"

namespace nitro {

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr LayerMask kDefaultRaycastLayers{~(1u << 2)};

    // The nearest collider (solid or trigger) on a layer in `mask` that the ray meets within
    // maxDistance world units. A ray starting inside a collider does not hit it.
    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = kDefaultRaycastLayers);
    static bool raycast(const Ray& ray, float maxDistance = kInfinity,
                        LayerMask mask = kDefaultRaycastLayers);
    static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = kDefaultRaycastLayers);

    // World gravity in units/s^2 (default (0, -9.81, 0)).
    static Vec3 gravity();
    static void setGravity(Vec3 gravity);

    // The collision matrix: whether colliders on the two layers touch (all pairs do by
    // default). Triggers follow it too; queries use masks instead.
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace nitro
