#pragma once
// A plain OpenGL drawing loop, for benchmarks to measure the renderer against: one static
// buffer per mesh, one draw per object with its matrices and colour set as uniforms, the same
// per-vertex lighting as the renderer's lit shader, into its own off-screen target.

#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"
#include "scene/Mesh.h"

namespace nitro {

class GlBaseline {
  public:
    struct Object {
        int mesh = 0;
        Mat4 model;
        Color color = Color::white();
    };
    // Needs a current context: call RenderSystem::prepareGpu() first. Null if it cannot build.
    static std::unique_ptr<GlBaseline> create(int width, int height, std::string* error = nullptr);
    ~GlBaseline();

    // Returns the mesh's index for Object::mesh.
    int addMesh(const Mesh& mesh);
    void setObjects(std::vector<Object> objects) { objects_ = std::move(objects); }
    // Draws every object once and waits for the GPU.
    void drawFrame(const Mat4& viewProjection, Vec3 lightDirection, Color lightColor, Color ambient,
                   Color clear);
    int drawCalls() const { return static_cast<int>(objects_.size()); }
    int triangles() const;

  private:
    GlBaseline() = default;
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    std::vector<GpuMesh> meshes_;
    std::vector<Object> objects_;
    unsigned program_ = 0, fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    int uViewProj_ = -1, uModel_ = -1, uNormal_ = -1, uColor_ = -1, uLightDir_ = -1,
        uLightColor_ = -1, uAmbient_ = -1;
};

}  // namespace nitro
