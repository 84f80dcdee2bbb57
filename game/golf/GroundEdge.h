#pragma once
// The grass along a terrain chunk's top: a band under the top surface from the chunk's first
// point to its top-right corner, open at the cup, drawn in the ground's own material at its
// full colour over the chunk's body, which draws a shade darker (its vertex colours). A child
// object of the ground ("Edge") holds it.

#include <memory>
#include <vector>

#include "core/Math.h"

namespace nitro {

class GameObject;
class Material;
class Mesh;

class GroundEdge {
  public:
    static constexpr float kThickness = 1.6f;   // world units below the surface
    static constexpr float kBodyShade = 0.72f;  // the body's colour against the edge's

    // Adds the edge object under `ground`; returns its mesh.
    static std::shared_ptr<Mesh> attach(GameObject& ground);
    // Rebuilds the band from a chunk outline whose cup runs from point `startHole` to
    // `endHole`, and shades the chunk's body mesh.
    static void build(Mesh& edge, Mesh& body, const std::vector<Vec3>& points, int startHole,
                      int endHole);
    // Gives the edge the ground's material.
    static void setMaterial(GameObject& ground, const std::shared_ptr<Material>& material);
};

}  // namespace nitro
