/*
 * Keeps a mesh's lists, bounds and version in step, and generates the built-in shapes. Setters
 * replace a list and raise the version, and those for vertices also refresh the bounds. Each shape
 * is gathered in a Builder, whose finish moves the lists into a new Mesh, and Mesh::builtin caches
 * the result by name.
 */
#include "scene/Mesh.h"

#include <cmath>
#include <map>

namespace nitro {

void Mesh::setVertices(const std::vector<Vec3>& v) {
    vertices_.assign(v.begin(), v.end());
    recalculateBounds();
    touch();
}
void Mesh::setVertices(std::vector<Vec3>&& v) {
    vertices_ = std::move(v);
    recalculateBounds();
    touch();
}
void Mesh::setNormals(std::vector<Vec3> n) {
    normals_ = std::move(n);
    touch();
}
void Mesh::setUvs(std::vector<Vec2> uv) {
    uvs_ = std::move(uv);
    touch();
}
void Mesh::setColors(std::vector<Color> c) {
    colors_ = std::move(c);
    touch();
}
// Indices are not checked against the vertices here, so the two lists can be set in either order.
void Mesh::setTriangles(const std::vector<uint32_t>& t) {
    triangles_.assign(t.begin(), t.end());
    touch();
}
void Mesh::setTriangles(std::vector<uint32_t>&& t) {
    triangles_ = std::move(t);
    touch();
}
// Clearing a vector keeps its capacity, so refilling the mesh can reuse the storage.
void Mesh::clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = {};
    touch();
}

// Does not raise the version itself; setVertices and edit do so right after calling it. With no
// vertices there is nothing to start lo and hi from, so the bounds fall back to their default.
void Mesh::recalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (auto& v : vertices_) {
        lo = Vec3::min(lo, v);
        hi = Vec3::max(hi, v);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

void Mesh::recalculateNormals() {
    std::vector<Vec3> n(vertices_.size());
    // Stops before an incomplete last triangle: 7 indices give the triangles at 0 and 3, and the
    // seventh is ignored.
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // Triangles that point past the vertex list are skipped, as the setters allow them.
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
        // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points out.
        Vec3 f = Vec3::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The cross product is added without normalising it. Its length is twice the triangle's
        // area, so larger triangles weigh more in the normal of a shared vertex.
        n[a] += f;
        n[b] += f;
        n[c] += f;
    }
    for (auto& v : n) v = v.normalized();
    normals_ = std::move(n);
    touch();
}

namespace {

// Collects geometry in parallel lists: add appends to v, n and uv together, so the index it
// returns is valid for all three. Append vertices through add to keep the lists equally long.
struct Builder {
    std::vector<Vec3> v, n;
    std::vector<Vec2> uv;
    std::vector<uint32_t> t;
    uint32_t add(Vec3 p, Vec3 normal, Vec2 texcoord) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(texcoord);
        return static_cast<uint32_t>(v.size() - 1);
    }
    // A quad p0..p3 given clockwise as seen from the front.
    void quad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 normal) {
        uint32_t a = add(p0, normal, {0, 0}), b = add(p1, normal, {0, 1}),
                 c = add(p2, normal, {1, 1}), d = add(p3, normal, {1, 0});
        // Splits the quad along p0-p2 into two triangles that keep the clockwise order. Each quad
        // has four vertices of its own, so a box has 24 and its edges stay hard.
        t.insert(t.end(), {a, b, c, a, c, d});
    }
    // Moves the lists out, so the builder is spent after this call.
    std::shared_ptr<Mesh> finish() {
        auto m = std::make_shared<Mesh>();
        m->setVertices(std::move(v));
        m->setNormals(std::move(n));
        m->setUvs(std::move(uv));
        m->setTriangles(std::move(t));
        return m;
    }
};

std::shared_ptr<Mesh> makeBox() {
    Builder b;
    const float h = 0.5f;
    // Each face: corners clockwise seen from outside (left-handed: x right, y up, z forward).
    b.quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});  // front (-z)
    b.quad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});       // back (+z)
    b.quad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});  // left
    b.quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});       // right
    b.quad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});       // top
    b.quad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});  // bottom
    return b.finish();
}

std::shared_ptr<Mesh> makePlane() {
    Builder b;
    const int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            b.add({x - 5.0f, 0, z - 5.0f}, {0, 1, 0}, {x / 10.0f, z / 10.0f});
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Rows hold cells + 1 = 11 vertices. For x = 2, z = 1 the corners are i = 13, 24 and
            // 25 in the next row, and 14 beside it.
            uint32_t i = z * (cells + 1) + x;
            uint32_t a = i, bb = i + cells + 1, c = i + cells + 2, d = i + 1;
            b.t.insert(b.t.end(), {a, bb, c, a, c, d});
        }
    return b.finish();
}

std::shared_ptr<Mesh> makeQuad() {
    Builder b;
    b.quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    return b.finish();
}

std::shared_ptr<Mesh> makeSphere(int rings = 10, int segments = 16) {
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        float phi = kPi * r / rings;  // from the top
        // Runs to segments inclusive: the last column repeats the first position but has u = 1
        // instead of 0, so the texture does not wrap backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float theta = 2 * kPi * s / segments;
            Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            b.add(n * 0.5f, n,
                  {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // c lies one ring below a: with 16 segments, r = 1 and s = 2 give a = 19 and c = 36.
            // In the top ring a and a + 1 coincide at the pole, so the first triangle has no area.
            uint32_t a = r * (segments + 1) + s, c = a + segments + 1;
            // Clockwise from outside.
            b.t.insert(b.t.end(), {a, a + 1, c + 1, a, c + 1, c});
        }
    return b.finish();
}

std::shared_ptr<Mesh> makeCylinder(int segments = 16) {
    Builder b;
    for (int s = 0; s <= segments; ++s) {
        float theta = 2 * kPi * s / segments;
        Vec3 n{std::cos(theta), 0, std::sin(theta)};
        b.add({n.x * 0.5f, -1, n.z * 0.5f}, n, {static_cast<float>(s) / segments, 0});
        b.add({n.x * 0.5f, 1, n.z * 0.5f}, n, {static_cast<float>(s) / segments, 1});
    }
    for (int s = 0; s < segments; ++s) {
        // Side vertices were added in bottom and top pairs, so even indices are at y = -1 and odd
        // ones at y = 1. For s = 3 the four corners are 6, 7, 8 and 9.
        uint32_t lo = s * 2, hi = lo + 1, lo2 = lo + 2, hi2 = lo + 3;
        b.t.insert(b.t.end(), {lo, hi2, lo2, lo, hi, hi2});
    }
    // The caps add their own rim vertices, because their normals point along y while those of the
    // side point outwards.
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap ? 1.0f : -1.0f;
        Vec3 n{0, y, 0};
        uint32_t centre = b.add({0, y, 0}, n, {0.5f, 0.5f});
        uint32_t first = static_cast<uint32_t>(b.v.size());
        for (int s = 0; s <= segments; ++s) {
            float theta = 2 * kPi * s / segments;
            b.add({std::cos(theta) * 0.5f, y, std::sin(theta) * 0.5f}, n,
                  {0.5f + std::cos(theta) * 0.5f, 0.5f + std::sin(theta) * 0.5f});
        }
        for (int s = 0; s < segments; ++s) {
            uint32_t a = first + s, c = first + s + 1;
            // The two caps face opposite ways, so the rim order is swapped for the top to keep
            // both clockwise from outside.
            if (cap)
                b.t.insert(b.t.end(), {centre, c, a});
            else
                b.t.insert(b.t.end(), {centre, a, c});
        }
    }
    return b.finish();
}

}  // namespace

// Callers asking for the same name share one mesh, so an edit made through one pointer shows for
// all of them. An unknown name returns null and is not cached.
std::shared_ptr<Mesh> Mesh::builtin(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    std::shared_ptr<Mesh> m;
    if (name == "box")
        m = makeBox();
    else if (name == "sphere")
        m = makeSphere();
    else if (name == "cylinder")
        m = makeCylinder();
    else if (name == "plane")
        m = makePlane();
    else if (name == "quad")
        m = makeQuad();
    if (m) {
        m->setAssetPath("builtin:" + name);
        cache[name] = m;
    }
    return m;
}

}  // namespace nitro
