#pragma once
// The device side of rendering: the OpenGL backend and its null twin take the same sorted
// draw items and views. Frames are drawn into an off-screen target of the screen's size; a
// window shows that target scaled to fit.

#include <memory>
#include <vector>

#include "render/DrawList.h"
#include "render/Image.h"

namespace nitro {

struct FrameStats {
    int drawCalls = 0;  // instanced draws count once
    int triangles = 0;
    int views = 0;
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // True for the null twin, which draws nothing.
    virtual bool isNull() const = 0;
    // Starts drawing into an off-screen target of this size (kept for later frames).
    virtual void beginFrame(int width, int height) = 0;
    // As beginFrame, for a frame that will be presented in a window whose drawable is this
    // size: a backend may draw it straight into the window's back buffer (present then has
    // nothing to copy).
    virtual void beginWindowFrame(int width, int height) { beginFrame(width, height); }
    // Until endScaledViews, views are drawn into a smaller target of this size (cleared like
    // the frame's); endScaledViews stretches it smoothly over the frame's target (its depth
    // too if `keepDepth`, for later views that draw against it). The 3D view at a lower
    // resolution, under a full-resolution interface.
    virtual void beginScaledViews(int width, int height) {}
    virtual void endScaledViews(bool keepDepth) {}
    // Draws one view (items in drawing order, see DrawQueue::sort) into the current target.
    virtual void drawView(const ViewSettings& view, const std::vector<DrawItem>& items) = 0;
    // The current target's pixels, bottom row first.
    virtual Image readPixels() = 0;
    // The current target scaled (smoothly) to `out`'s size, into `out`; opaque. Drawing goes
    // on into the current target afterwards.
    virtual void readScaled(Image& out) = 0;
    // Shows the current target in the window's drawable area, scaled to fit, black bars around.
    virtual void present(int drawableWidth, int drawableHeight) {}
    // Returns when the GPU has finished everything drawn so far.
    virtual void finish() {}
    // Counts since the last beginFrame.
    virtual FrameStats stats() const = 0;
};

// Draws nothing; read-back pictures are filled with the first view's clear colour.
class NullRenderBackend final : public RenderBackend {
  public:
    bool isNull() const override { return true; }
    void beginFrame(int width, int height) override;
    void drawView(const ViewSettings& view, const std::vector<DrawItem>& items) override;
    Image readPixels() override;
    void readScaled(Image& out) override;
    FrameStats stats() const override { return stats_; }

  private:
    int width_ = 0, height_ = 0;
    Color fill_ = Color::black();
    bool filled_ = false;
    FrameStats stats_;
};

}  // namespace nitro
