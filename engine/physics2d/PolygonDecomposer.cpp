#include "physics2d/PolygonDecomposer.h"

#include <algorithm>
#include <cmath>

namespace nitro {

namespace {

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float cross3(Vec2 a, Vec2 b, Vec2 c) { return cross(b - a, c - b); }

// Thinner triangles than this are left out: the physics library cannot hold them.
constexpr float kMinArea = 1e-5f;
constexpr float kMinEdge = 5e-3f;

bool usable(Vec2 a, Vec2 b, Vec2 c) {
    if (std::fabs(cross3(a, b, c)) * 0.5f < kMinArea) return false;
    return Vec2::distance(a, b) > kMinEdge && Vec2::distance(b, c) > kMinEdge &&
           Vec2::distance(c, a) > kMinEdge;
}

// Inside or on the edges of the counter-clockwise triangle abc.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    constexpr float kEps = -1e-7f;
    return cross(b - a, p - a) >= kEps && cross(c - b, p - b) >= kEps &&
           cross(a - c, p - c) >= kEps;
}

// The sine of the triangle's smallest angle: 0 for a sliver, 0.87 for an equilateral one.
float quality(Vec2 a, Vec2 b, Vec2 c) {
    float area2 = std::fabs(cross3(a, b, c));
    float ab = Vec2::distance(a, b), bc = Vec2::distance(b, c), ca = Vec2::distance(c, a);
    // sin(angle at a) = area2 / (ab * ca), and so on; the smallest angle faces the shortest side.
    float s = std::min({area2 / (ab * ca), area2 / (ab * bc), area2 / (bc * ca)});
    return s;
}

// The outline without repeated neighbours (nor a last point repeating the first).
std::vector<Vec2> distinctPoints(const std::vector<Vec2>& outline) {
    std::vector<Vec2> pts;
    pts.reserve(outline.size());
    for (Vec2 p : outline)
        if (pts.empty() || Vec2::distance(pts.back(), p) > 1e-6f) pts.push_back(p);
    while (pts.size() > 1 && Vec2::distance(pts.front(), pts.back()) <= 1e-6f) pts.pop_back();
    return pts;
}

// Orientation of c against the line a -> b, in doubles: -1, 0 or +1.
int orient(Vec2 a, Vec2 b, Vec2 c) {
    double v =
        (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

bool onSegment(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Whether the closed segments ab and cd have a point in common.
bool segmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    int o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
    if (o1 * o2 < 0 && o3 * o4 < 0) return true;  // a proper crossing
    return (o1 == 0 && onSegment(a, b, c)) || (o2 == 0 && onSegment(a, b, d)) ||
           (o3 == 0 && onSegment(c, d, a)) || (o4 == 0 && onSegment(c, d, b));
}

bool simple(const std::vector<Vec2>& pts) {
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n];
        for (size_t j = i + 1; j < n; ++j) {
            size_t jn = (j + 1) % n;
            Vec2 c = pts[j], d = pts[jn];
            if (j == i + 1) {
                // Neighbours share b; they may not fold back over each other.
                if (orient(a, b, d) == 0 && Vec2::dot(b - a, d - b) < 0) return false;
                continue;
            }
            if (jn == i) {
                if (orient(c, d, b) == 0 && Vec2::dot(d - c, b - d) < 0) return false;
                continue;
            }
            if (segmentsMeet(a, b, c, d)) return false;
        }
    }
    return true;
}

}  // namespace

bool PolygonDecomposer::degenerate(const std::vector<Vec2>& outline) {
    std::vector<Vec2> pts = distinctPoints(outline);
    return pts.size() < 3 || std::fabs(signedArea2(pts)) < 2 * kMinArea;
}

bool PolygonDecomposer::isSimple(const std::vector<Vec2>& outline) {
    return simple(distinctPoints(outline));
}

float PolygonDecomposer::signedArea2(const std::vector<Vec2>& outline) {
    float a = 0;
    for (size_t i = 0, n = outline.size(); i < n; ++i) a += cross(outline[i], outline[(i + 1) % n]);
    return a;
}

bool PolygonDecomposer::triangulate(const std::vector<Vec2>& outline,
                                    std::vector<std::array<Vec2, 3>>& out) {
    const size_t before = out.size();
    auto fail = [&] {
        out.resize(before);
        return false;
    };
    std::vector<Vec2> pts = distinctPoints(outline);
    if (pts.size() < 3) return false;
    float area = signedArea2(pts);
    if (std::fabs(area) < 2 * kMinArea || !simple(pts)) return false;
    if (area < 0) std::reverse(pts.begin(), pts.end());

    // Points in the middle of a straight edge stay: they give the pieces next to long edges
    // something to lean on, so the split has no long slivers. They are never ears themselves.
    std::vector<size_t> v(pts.size());
    for (size_t i = 0; i < v.size(); ++i) v[i] = i;
    while (v.size() >= 3) {
        size_t n = v.size();
        // Of all ears, the one with the widest smallest angle: fat triangles.
        size_t bestAt = n;
        float bestQuality = -1;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = pts[v[(i + n - 1) % n]], b = pts[v[i]], c = pts[v[(i + 1) % n]];
            if (cross3(a, b, c) <= 1e-9f) continue;  // reflex or straight
            bool ear = true;
            for (size_t k = 0; k < n && ear; ++k) {
                if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
                Vec2 p = pts[v[k]];
                if (p == a || p == b || p == c) continue;
                if (inTriangle(p, a, b, c)) ear = false;
            }
            if (!ear) continue;
            float q = quality(a, b, c);
            if (q > bestQuality) bestQuality = q, bestAt = i;
        }
        if (bestAt == n) {
            // Only straight runs left (nothing more to cover), or a crossing outline.
            std::vector<Vec2> rest;
            rest.reserve(v.size());
            for (size_t k : v) rest.push_back(pts[k]);
            return std::fabs(signedArea2(rest)) < 2 * kMinArea || fail();
        }
        Vec2 a = pts[v[(bestAt + n - 1) % n]], b = pts[v[bestAt]], c = pts[v[(bestAt + 1) % n]];
        if (usable(a, b, c)) out.push_back({a, b, c});
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(bestAt));
    }
    return true;
}

namespace {

// The union of two convex pieces sharing the edge a -> b of `p` (b -> a of `q`), if it is
// convex with at most maxVertices corners (collinear corners dropped).
bool mergeAcross(const std::vector<Vec2>& p, const std::vector<Vec2>& q, size_t maxVertices,
                 std::vector<Vec2>& merged) {
    size_t np = p.size(), nq = q.size();
    for (size_t i = 0; i < np; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % np];
        for (size_t j = 0; j < nq; ++j) {
            if (!(q[j] == b && q[(j + 1) % nq] == a)) continue;
            merged.clear();
            // p from b around to a, then q's corners between a and b.
            for (size_t k = 0; k < np; ++k) merged.push_back(p[(i + 1 + k) % np]);
            for (size_t k = 2; k < nq; ++k) merged.push_back(q[(j + k) % nq]);
            std::vector<Vec2> kept;
            size_t n = merged.size();
            for (size_t k = 0; k < n; ++k) {
                float turn = cross3(merged[(k + n - 1) % n], merged[k], merged[(k + 1) % n]);
                if (turn < -1e-7f) return false;
                if (turn > 1e-7f) kept.push_back(merged[k]);
            }
            if (kept.size() < 3 || kept.size() > maxVertices) return false;
            merged.swap(kept);
            return true;
        }
    }
    return false;
}

}  // namespace

bool PolygonDecomposer::decompose(const std::vector<Vec2>& outline, size_t maxVertices,
                                  std::vector<std::vector<Vec2>>& out) {
    std::vector<std::array<Vec2, 3>> tris;
    bool ok = triangulate(outline, tris);
    std::vector<std::vector<Vec2>> pieces;
    pieces.reserve(tris.size());
    for (auto& t : tris) pieces.push_back({t[0], t[1], t[2]});
    std::vector<Vec2> merged;
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < pieces.size() && !changed; ++i)
            for (size_t j = i + 1; j < pieces.size() && !changed; ++j)
                if (mergeAcross(pieces[i], pieces[j], maxVertices, merged)) {
                    pieces[i] = merged;
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    changed = true;
                }
    }
    for (auto& p : pieces) out.push_back(std::move(p));
    return ok;
}

}  // namespace nitro
