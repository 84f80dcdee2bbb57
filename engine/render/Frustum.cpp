/*
 * Culls boxes against a view volume: fromMatrix adds and subtracts matrix rows to get six planes,
 * and intersects tests a world box against them. The planes stay unnormalised, since only the sign
 * of the result matters.
 */
#include "render/Frustum.h"

#include <cmath>

namespace nitro {

Frustum Frustum::fromMatrix(const Mat4& vp) {
    auto row = [&](int r) { return Vec4{vp.m[0][r], vp.m[1][r], vp.m[2][r], vp.m[3][r]}; };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vec4 a, Vec4 b) { return Vec4{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; };
    auto sub = [](Vec4 a, Vec4 b) { return Vec4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; };
    Frustum f;
    f.planes[0] = add(r3, r0);
    f.planes[1] = sub(r3, r0);
    f.planes[2] = add(r3, r1);
    f.planes[3] = sub(r3, r1);
    f.planes[4] = add(r3, r2);
    f.planes[5] = sub(r3, r2);
    return f;
}

bool Frustum::intersects(const Bounds& b) const {
    for (const Vec4& p : planes) {
        float r = b.extents.x * std::fabs(p.x) + b.extents.y * std::fabs(p.y) +
                  b.extents.z * std::fabs(p.z);
        float s = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
        // s + r is the largest plane value in the box: plane (1, 0, 0, 1), centre x -3 and extent
        // 1 give -2 + 1 = -1, so it is culled. A box outside near a corner may still pass.
        if (s + r < 0) return false;
    }
    return true;
}

Bounds transformBounds(const Mat4& m, const Bounds& local) {
    Vec3 c = m.transformPoint(local.center);
    Vec3 e;
    // Absolute values make the extents cover all corners under rotation.
    for (int row = 0; row < 3; ++row)
        e[row] = std::fabs(m.m[0][row]) * local.extents.x +
                 std::fabs(m.m[1][row]) * local.extents.y +
                 std::fabs(m.m[2][row]) * local.extents.z;
    return {c, e};
}

}  // namespace nitro
