#pragma once
// 2D physics queries and settings of the running engine, for game code. Without an engine or
// a 2D physics system, queries find nothing. Triggers are found too. A line or ray that starts
// inside a collider hits it at its start (fraction 0, normal against the direction).

#include <limits>
#include <vector>

#include "core/Math.h"
#include "physics2d/RaycastHit2D.h"
#include "scene/LayerMask.h"

namespace nitro {

class Collider2D;

class Physics2D {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr LayerMask kDefaultRaycastLayers{~(1u << 2)};

    // A collider on a layer in `mask` that overlaps the circle (the earliest to go live when
    // several do), or null.
    static Collider2D* overlapCircle(Vec2 point, float radius,
                                     LayerMask mask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> overlapCircleAll(Vec2 point, float radius,
                                                     LayerMask mask = kDefaultRaycastLayers);
    // A collider on a layer in `mask` that contains the point, or null.
    static Collider2D* overlapPoint(Vec2 point, LayerMask mask = kDefaultRaycastLayers);

    // The first collider on a layer in `mask` along the line from `start` to `end`.
    static RaycastHit2D linecast(Vec2 start, Vec2 end, LayerMask mask = kDefaultRaycastLayers);
    // An endless ray is tested over 100000 units (its hit's fraction is of that length).
    static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                LayerMask mask = kDefaultRaycastLayers);

    // World gravity in units/s^2 (default (0, -9.81)).
    static Vec2 gravity();
    static void setGravity(Vec2 gravity);

    // The collision matrix (all pairs of layers collide by default).
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace nitro
