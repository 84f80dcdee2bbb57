#pragma once
// Triangle geometry on the CPU: what renderers draw and mesh colliders collide with. The
// renderer mirrors a mesh on the GPU and re-uploads it when its version changes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"
#include "scene/Asset.h"

namespace nitro {

class Mesh : public Asset {
  public:
    Mesh() = default;

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    const std::vector<Color>& colors() const { return colors_; }
    // Three indices per triangle, wound clockwise as seen from the front (the engine's
    // left-handed convention).
    const std::vector<uint32_t>& triangles() const { return triangles_; }

    // Setters taking a list by reference copy it into the storage the mesh already has (no
    // allocation once it is large enough), so a mesh rebuilt every so often from arrays its
    // owner keeps is rewritten in place; by value they take the list over.
    void setVertices(const std::vector<Vec3>& v);
    void setVertices(std::vector<Vec3>&& v);
    void setNormals(std::vector<Vec3> n);
    void setUvs(std::vector<Vec2> uv);
    void setColors(std::vector<Color> c);
    void setTriangles(const std::vector<uint32_t>& t);
    void setTriangles(std::vector<uint32_t>&& t);
    void clear();
    // Rewrites the lists in place, keeping their storage (a mesh rebuilt every frame allocates
    // nothing once they are large enough): fn(vertices, normals, uvs, colors, triangles). The
    // bounds follow the new vertices.
    template <class Fn>
    void edit(Fn&& fn) {
        fn(vertices_, normals_, uvs_, colors_, triangles_);
        recalculateBounds();
        touch();
    }
    // Normals from the triangles (flat where vertices are not shared).
    void recalculateNormals();
    void recalculateBounds();

    const Bounds& bounds() const { return bounds_; }
    size_t triangleCount() const { return triangles_.size() / 3; }
    // A dynamic mesh is expected to change often (the renderer keeps it in a streaming buffer).
    void markDynamic() { dynamic_ = true; }
    bool dynamic() const { return dynamic_; }
    // Changes with every edit.
    uint64_t version() const { return version_; }

    // Built-in shapes, each about one unit in size and centred on the origin:
    // "box" (1 x 1 x 1), "sphere" (diameter 1), "cylinder" (diameter 1, height 2, along y),
    // "plane" (10 x 10 in x and z, facing up), "quad" (1 x 1 in x and y, facing -z).
    static std::shared_ptr<Mesh> builtin(const std::string& name);

  private:
    void touch() { ++version_; }
    std::vector<Vec3> vertices_, normals_;
    std::vector<Vec2> uvs_;
    std::vector<Color> colors_;
    std::vector<uint32_t> triangles_;
    Bounds bounds_;
    bool dynamic_ = false;
    uint64_t version_ = 1;
};

}  // namespace nitro
