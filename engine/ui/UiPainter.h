#pragma once
// What interface graphics draw with: screen-pixel meshes handed to the render system's screen
// overlay queue in painting order (each later draw over the earlier ones), and the mesh
// builders for the interface's shapes.

#include <memory>

#include "core/Math.h"
#include "render/DrawList.h"
#include "scene/Mesh.h"
#include "ui/UiRect.h"

namespace nitro {

class Texture;

enum class UiShape { Rect, Rounded, Circle };

class UiPainter {
  public:
    explicit UiPainter(DrawQueue& queue) : queue_(queue) {}
    // `mesh` (pixels, vertex colours) and `texture` must live until the frame is drawn; a
    // null texture draws plain colour. Text meshes draw with the font's atlas.
    void draw(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Texture>* texture,
              Color tint = Color::white());
    void drawText(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Texture>& atlas,
                  Color tint);

  private:
    DrawQueue& queue_;
    int order_ = 0;
};

// Mesh building in screen pixels. Each call appends to `mesh`'s lists.
struct UiMeshBuilder {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;

    // A box of one colour, textured by `uv` (u0, v0, u1, v1) of the whole texture.
    void quad(const UiBox& box, Color color, Vec4 uv = {0, 0, 1, 1});
    // A flat shape of one colour: sharp corners, rounded corners of `radius` pixels, or the
    // largest circle (a pill when the box is not square) the box holds. Drawn with
    // UiShapes::roundTexture().
    void shape(const UiBox& box, UiShape shape, float radius, Color color);
    void finish(Mesh& mesh);
};

// An empty mesh marked dynamic (rebuilt whenever its element is painted).
std::shared_ptr<Mesh> makeUiMesh();

// The shared picture of a disc (white, soft edge) whose quarters make rounded corners.
struct UiShapes {
    static const std::shared_ptr<Texture>& roundTexture();
};

}  // namespace nitro
