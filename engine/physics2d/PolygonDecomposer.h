#pragma once
// Splits a simple polygon outline (convex or concave, either winding) into convex pieces: ear
// clipping into triangles, then neighbours merged while the union stays convex. Repeated and
// collinear points are dropped first; slivers too thin for the physics library are left out.
// An outline whose edges cross or touch anywhere but at their shared corners is refused as a
// whole: no pieces at all rather than pieces of the wrong shape.

#include <array>
#include <vector>

#include "core/Math.h"

namespace nitro {

class PolygonDecomposer {
  public:
    // Appends the triangles (counter-clockwise) to `out`. Returns false, appending nothing, if
    // the outline is not a usable polygon: degenerate (below) or not simple.
    static bool triangulate(const std::vector<Vec2>& outline,
                            std::vector<std::array<Vec2, 3>>& out);

    // Convex pieces (counter-clockwise) of at most maxVertices corners, appended to `out`.
    // Fewer, fatter pieces than triangles: a body pushed into the solid is pushed out through
    // the outline, not along a seam between two pieces. Returns false as triangulate does.
    static bool decompose(const std::vector<Vec2>& outline, size_t maxVertices,
                          std::vector<std::vector<Vec2>>& out);

    // Fewer than three distinct points, or no area: an empty shape rather than a broken one.
    static bool degenerate(const std::vector<Vec2>& outline);
    // No two edges meet except neighbours at their shared corner (repeated points are one).
    static bool isSimple(const std::vector<Vec2>& outline);

    // Twice the signed area: positive for counter-clockwise outlines.
    static float signedArea2(const std::vector<Vec2>& outline);
};

}  // namespace nitro
