#pragma once
// The six planes of a camera's view volume, for culling world boxes on the CPU (the same test
// decides visibility headless and what is drawn).

#include "core/Math.h"

namespace nitro {

struct Frustum {
    Vec4 planes[6];  // inside where dot(n, p) + d >= 0; (n.x, n.y, n.z, d)

    // From a view-projection matrix to OpenGL clip space.
    static Frustum fromMatrix(const Mat4& viewProjection);
    bool intersects(const Bounds& box) const;
};

// The axis-aligned box around `local` transformed by `m`.
Bounds transformBounds(const Mat4& m, const Bounds& local);

}  // namespace nitro
