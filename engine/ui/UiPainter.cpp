/*
 * Turns interface shapes into triangles in screen pixels and queues them for drawing in call
 * order. A graphic appends quads and shapes to a UiMeshBuilder, finish moves the lists into the
 * graphic's mesh, and UiPainter queues that mesh with a shared material and a texture. Round
 * corners come from the alpha of one disc picture, so a mesh built with shape has to be drawn with
 * UiShapes::roundTexture; plain white would leave its corners square.
 */
#include "ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "render/Material.h"
#include "render/Shader.h"
#include "render/Texture.h"

namespace nitro {

namespace {
// Made on the first call and shared by all flat draws; the texture is passed with each draw, so
// pictures need no material of their own.
const std::shared_ptr<Material>& flatMaterial() {
    static const std::shared_ptr<Material> m = std::make_shared<Material>(Shader::sprite());
    return m;
}
const std::shared_ptr<Material>& textMaterial() {
    static const std::shared_ptr<Material> m = std::make_shared<Material>(Shader::text());
    return m;
}
}  // namespace

void UiPainter::draw(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Texture>* texture,
                     Color tint) {
    // The vertices are already in pixels, hence the identity matrix. The rising order number is
    // what places later draws over earlier ones.
    queue_.add(mesh, *flatMaterial(), Mat4::identity(), tint, ++order_, {},
               texture ? texture : &Texture::white());
}

void UiPainter::drawText(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Texture>& atlas,
                         Color tint) {
    queue_.add(mesh, *textMaterial(), Mat4::identity(), tint, ++order_, {}, &atlas);
}

void UiMeshBuilder::quad(const UiBox& b, Color c, Vec4 uv) {
    // Empty or inverted boxes add nothing; shape relies on this to drop collapsed strips.
    if (b.max.x <= b.min.x || b.max.y <= b.min.y) return;
    // Indices count from the vertices already present, so several boxes can share one mesh.
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {Vec3{b.min.x, b.min.y, 0}, Vec3{b.min.x, b.max.y, 0},
                                     Vec3{b.max.x, b.max.y, 0}, Vec3{b.max.x, b.min.y, 0}});
    uvs.insert(uvs.end(), {Vec2{uv.x, uv.y}, Vec2{uv.x, uv.w}, Vec2{uv.z, uv.w}, Vec2{uv.z, uv.y}});
    colors.insert(colors.end(), 4, c);
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiMeshBuilder::shape(const UiBox& b, UiShape s, float radius, Color c) {
    Vec2 size = b.size();
    if (size.x <= 0 || size.y <= 0) return;
    float r = 0;
    if (s == UiShape::Circle)
        r = std::min(size.x, size.y) * 0.5f;
    else if (s == UiShape::Rounded)
        r = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    // The centre of the disc picture is flat colour: a shape without corners samples it.
    if (r < 0.5f) {
        quad(b, c, {0.5f, 0.5f, 0.5f, 0.5f});
        return;
    }
    // Nine boxes: the corners take the picture's quarters, the rest its flat middle.
    const float xs[4] = {b.min.x, b.min.x + r, b.max.x - r, b.max.x};
    // A box of 100 by 40 at the origin with radius 24 gets r = 20: xs are 0, 20, 80, 100 and ys
    // are 0, 20, 20, 40. The middle row has no height, so quad skips it and six boxes remain,
    // forming a pill.
    const float ys[4] = {b.min.y, b.min.y + r, b.max.y - r, b.max.y};
    const float us[4] = {0, 0.5f, 0.5f, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            quad({{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}}, c, {us[i], us[j], us[i + 1], us[j + 1]});
}

void UiMeshBuilder::finish(Mesh& mesh) {
    mesh.clear();
    mesh.setVertices(std::move(vertices));
    mesh.setUvs(std::move(uvs));
    mesh.setColors(std::move(colors));
    mesh.setTriangles(std::move(triangles));
    // A moved-from vector has no promised content, so the lists are emptied explicitly and the
    // builder can start another mesh.
    vertices = {};
    uvs = {};
    colors = {};
    triangles = {};
}

std::shared_ptr<Mesh> makeUiMesh() {
    auto m = std::make_shared<Mesh>();
    m->markDynamic();
    return m;
}

const std::shared_ptr<Texture>& UiShapes::roundTexture() {
    static const std::shared_ptr<Texture> t = [] {
        constexpr int n = 128;
        Image img(n, n, Color::clear());
        const float c = n * 0.5f, r = n * 0.5f;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Distance from the pixel's centre to the disc's centre. Pixel (0, 63) lies about
                // 63.5 away, giving alpha 0.5; the corner pixel (0, 0) lies about 89.8 away,
                // giving 0.
                float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
                // One pixel of soft edge: smooth at any size the corner is drawn.
                float a = std::clamp(r - d, 0.0f, 1.0f);
                img.setPixel(x, y, {1, 1, 1, a});
            }
        auto tex = std::make_shared<Texture>(std::move(img));
        tex->setFilterMode(FilterMode::Bilinear);
        tex->setWrapMode(WrapMode::Clamp);
        return tex;
    }();
    return t;
}

}  // namespace nitro
