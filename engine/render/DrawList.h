#pragma once
// What renderers hand the backend for one camera: draw items (mesh, material state, pose,
// tint) and the view they are seen in. Built on the CPU each frame, the same with a real GPU
// and with the null twin.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "core/Math.h"
#include "render/Material.h"
#include "scene/Mesh.h"

namespace nitro {

class Camera;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// The camera as renderers see it while they emit draw items.
struct RenderView {
    const Camera* camera = nullptr;  // null for the screen overlay
    Vec3 position;
    Vec3 forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    bool orthographic = false;
    float time = 0;  // scaled seconds, for animated geometry
};

// The three parts of a view, drawn in this order. The sky (a gradient sky camera's) is drawn
// between the opaque pass and the background, under the depth test, so it fills only what the
// opaque pass left; the background (render queues below kBackgroundQueueEnd: backdrops drawn
// as if behind everything) is drawn at the far plane under the depth test for the same reason.
enum class DrawPass : uint8_t {
    Opaque,      // depth-writing opaque geometry, batches nearest first
    Background,  // at the far plane, in queue order
    Blended,     // everything else: blended or depth-less geometry queues, then the
                 // transparent queues back to front
};

struct DrawItem {
    // Kept alive by the renderer that emitted the item until the frame is drawn.
    const std::shared_ptr<Mesh>* mesh = nullptr;
    const std::shared_ptr<Texture>* texture = nullptr;  // null samples white
    const Shader* shader = nullptr;
    float model[12] = {};    // the three top rows of the model matrix
    Color color;             // material colour times the renderer's tint
    Vec4 texST{1, 1, 0, 0};  // uv * (x, y) + (z, w)
    int queue = 0;
    int sortingOrder = 0;
    float depth = 0;  // distance along the view direction, for transparent ordering
    float near = 0;   // distance along the view direction to the box's nearest point (>= 0)
    float size = 0;   // the box's half diagonal, squared
    float far = std::numeric_limits<float>::infinity();  // no point of the box is further away
    DrawPass pass = DrawPass::Blended;
    uint32_t order = 0;  // the order items were added, to keep sorting stable
};

// Everything the backend needs to draw one camera's view.
struct ViewSettings {
    Mat4 viewProjection;
    Mat4 inverseViewProjection;
    Vec3 cameraPosition;
    bool orthographic = false;
    int x = 0, y = 0, width = 0, height = 0;  // viewport in the target's pixels
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color clearColor = Color::black();
    bool gradientSky = false;
    Color skyTop, skyHorizon;
    Vec3 lightDirection{0, -1, 0};  // the way the light travels
    Color lightColor = Color::black();
    Color ambient{0.2f, 0.2f, 0.2f, 1};
    int fogMode = 0;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
    float fogStart = 0, fogEnd = 300, fogDensity = 0.01f;
    Color fogColor;
    bool depthTest = true;  // false for the screen overlay, drawn over everything
    // A blur of the view once it is drawn (BlurEffect): passes (0: none) and sample spacing.
    int blurIterations = 0;
    float blurSpread = 0;
};

// Collects the draw items of one view and puts them in drawing order.
class DrawQueue {
  public:
    void reset(const RenderView& view) {
        view_ = view;
        items_.clear();
    }
    const RenderView& view() const { return view_; }

    static constexpr int kBackgroundQueueEnd = 1500;

    // One draw of `mesh` with `material` at `model`. `box` (world) orders it: opaque batches
    // nearest first, transparent items back to front by its centre. `texture`, if given,
    // replaces the material's main texture (with no offset or scale): sprites and text bring
    // their own.
    void add(const std::shared_ptr<Mesh>& mesh, const Material& material, const Mat4& model,
             Color tint, int sortingOrder, const Bounds& box,
             const std::shared_ptr<Texture>* texture = nullptr);
    // Puts the items in drawing order, pass by pass (DrawPass). Opaque items are grouped by
    // state, texture and mesh (so equal draws batch), near to far inside each group, and the
    // groups of a shader go nearest first, so the depth test spares shading hidden pixels;
    // shaders keep their order (an unlit part laid over a lit one still wins); transparent
    // queues go by sorting order, then back to front, then in the order added. Allocates
    // nothing once warm.
    void sort();

    const std::vector<DrawItem>& items() const { return items_; }
    size_t size() const { return items_.size(); }

  private:
    struct Batch {
        int queue, shader;
        float near, size;
        uint32_t first, count;
    };
    RenderView view_;
    std::vector<DrawItem> items_, sorted_;
    std::vector<Batch> batches_;
};

}  // namespace nitro
