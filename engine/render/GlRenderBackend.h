#pragma once
// The OpenGL 3.3 core backend. Needs a current context whose entry points are loaded
// (GlApi.h); every call must happen with that context current. Meshes and textures are
// mirrored on the GPU on first use and re-uploaded when their version changes; draws of the
// same mesh, texture and shader in a row become one instanced draw.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/RenderBackend.h"

namespace nitro {

class GlRenderBackend final : public RenderBackend {
  public:
    // Null (with the reason in `error`) if the shaders do not build.
    static std::unique_ptr<GlRenderBackend> create(std::string* error);
    ~GlRenderBackend() override;

    bool isNull() const override { return false; }
    void beginFrame(int width, int height) override;
    void beginWindowFrame(int width, int height) override;
    void beginScaledViews(int width, int height) override;
    void endScaledViews(bool keepDepth) override;
    void drawView(const ViewSettings& view, const std::vector<DrawItem>& items) override;
    Image readPixels() override;
    void readScaled(Image& out) override;
    void present(int drawableWidth, int drawableHeight) override;
    void finish() override;
    FrameStats stats() const override { return stats_; }

    // Renderer and driver names, for the log.
    static std::string describeContext();

  private:
    GlRenderBackend() = default;
    struct GpuMesh;
    struct GpuTexture;
    struct Target;
    struct Programs;
    struct BlurBuffers;
    struct Uploads;

    GpuMesh& mesh(const std::shared_ptr<Mesh>& m);
    unsigned texture(const std::shared_ptr<Texture>* t);
    void drawSky(const ViewSettings& view);
    void drawItems(const ViewSettings& view, const std::vector<DrawItem>& items);
    // Blurs the view's rectangle of the current target in place.
    void blurView(const ViewSettings& view);
    void applyState(const Shader& shader, bool depthTest, bool zWrite);
    void setSurfaceUniforms(const ViewSettings& view);
    void collectGarbage();
    // A colour and depth target of this size, made on first need (a few sizes are kept).
    Target& target(int width, int height);
    // Makes `t` current (and clears it to black and the far depth).
    void bind(Target& t);
    void bindAndClear(Target& t);
    void clearCurrent();
    void settleFrameTarget();
    // A colour-only target of this size for scaled copies (kept for later copies).
    Target& scaleTarget(int width, int height);

    std::unique_ptr<Programs> programs_;
    std::unique_ptr<BlurBuffers> blur_;
    std::unique_ptr<Uploads> uploads_;  // vertex and index lists of mesh uploads, kept
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<const Texture*, std::unique_ptr<GpuTexture>> textures_;
    std::vector<std::unique_ptr<Target>> targets_;
    Target* current_ = nullptr;
    Target* frameTarget_ = nullptr;         // the screen-sized target this frame ends in
    std::unique_ptr<Target> windowTarget_;  // the window's back buffer, when drawn into
    bool frameClearPending_ = false;
    std::vector<std::unique_ptr<Target>> scaleTargets_;
    unsigned instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    unsigned emptyVao_ = 0;
    unsigned whiteTexture_ = 0;
    float maxAnisotropy_ = 1;
    std::vector<float> instances_;
    struct Run {
        size_t first, count;
        float far;  // no point of the run's items is further from the camera
    };
    std::vector<Run> runs_;
    uint64_t frame_ = 0;
    FrameStats stats_;
    // Cached state, to skip redundant calls.
    int blend_ = -1, cull_ = -1, zWrite_ = -1, depthTest_ = -1, lit_ = -1, surfaceKind_ = -1;
    unsigned boundTexture_ = ~0u;
};

}  // namespace nitro
