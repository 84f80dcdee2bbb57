/*
 * Draws text in the world from a mesh that is rebuilt only when an input has changed. stale()
 * compares the fields with the copies taken at the last build. Bounds and drawing go through
 * rebuild(), while contentVersion() asks stale() alone and alters nothing. Colour is left out of
 * the comparison because it is passed with each draw. buildTextMesh() keeps no state of its own
 * and works from any finished layout.
 */
#include "render/TextMesh.h"

#include <algorithm>
#include <bit>

namespace nitro {

void TextMesh::describe(Describe<TextMesh>& d) {
    d.base<Renderer>()
        .field("text", &TextMesh::text_)
        .field("characterSize", &TextMesh::characterSize_)
        .field("color", &TextMesh::color_)
        .field("anchor", &TextMesh::anchor_)
        .field("alignment", &TextMesh::alignment_)
        .field("lineSpacing", &TextMesh::lineSpacing_)
        .field("font", &TextMesh::font_);
}

const std::shared_ptr<Material>& TextMesh::defaultMaterial() const {
    // One material for the whole class, made at the first call, so an edit to it affects each text
    // that falls back on it.
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>(Shader::text());
        mat->setName("Font Material");
        return mat;
    }();
    return m;
}

void buildTextMesh(Mesh& mesh, const TextLayoutResult& layout) {
    mesh.edit([&](std::vector<Vec3>& v, std::vector<Vec3>& n, std::vector<Vec2>& uv,
                  std::vector<Color>&, std::vector<uint32_t>& t) {
        // Room to spare (a power of two, 16 glyphs at least), so a text growing a digit at a
        // time (a distance, a coin count) does not reallocate at every new length.
        const size_t room = std::bit_ceil(std::max<size_t>(layout.quads.size(), 16));
        // The normals are not cleared here because the assign() at the end replaces them.
        v.clear();
        uv.clear();
        t.clear();
        v.reserve(room * 4);
        n.reserve(room * 4);
        uv.reserve(room * 4);
        t.reserve(room * 6);
        for (const GlyphQuad& q : layout.quads) {
            // Each quad adds four vertices, so the third one has base 8 and triangles 8, 9, 10 and
            // 8, 10, 11.
            auto base = static_cast<uint32_t>(v.size());
            v.insert(v.end(), {{q.min.x, q.min.y, 0},
                               {q.min.x, q.max.y, 0},
                               {q.max.x, q.max.y, 0},
                               {q.max.x, q.min.y, 0}});
            uv.insert(uv.end(), {{q.uvMin.x, q.uvMin.y},
                                 {q.uvMin.x, q.uvMax.y},
                                 {q.uvMax.x, q.uvMax.y},
                                 {q.uvMax.x, q.uvMin.y}});
            t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        n.assign(v.size(), Vec3{0, 0, -1});
    });
}

bool TextMesh::stale() const {
    const Font* f = font_ ? font_.get() : builtFont_;
    return !built_ || builtText_ != text_ || builtSize_ != characterSize_ ||
           builtSpacing_ != lineSpacing_ || builtAnchor_ != anchor_ ||
           builtAlignment_ != alignment_ || (font_ && f != builtFont_);
}

void TextMesh::rebuild() {
    if (!stale()) return;
    usedFont_ = font_ ? font_ : Font::defaultFont();
    // The inputs are recorded before the font check, so a missing font empties the mesh once and
    // not at every query.
    built_ = true;
    builtText_ = text_;
    builtSize_ = characterSize_;
    builtSpacing_ = lineSpacing_;
    builtAnchor_ = anchor_;
    builtAlignment_ = alignment_;
    builtFont_ = usedFont_.get();
    ++version_;
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->markDynamic();
    }
    if (!usedFont_) {
        mesh_->clear();
        return;
    }
    layoutText(layout_, *usedFont_, text_, characterSize_, anchor_, alignment_, lineSpacing_);
    buildTextMesh(*mesh_, layout_);
}

bool TextMesh::localBounds(Bounds& out) {
    rebuild();
    // Empty text, or text whose glyphs all lack area, has no triangles and therefore no bounds.
    if (!mesh_ || mesh_->triangles().empty()) return false;
    out = mesh_->bounds();
    return true;
}

// While stale, version_ 5 reads as 6; the rebuild then makes version_ itself 6, so one change is
// not reported twice.
uint64_t TextMesh::contentVersion() const { return version_ + (stale() ? 1 : 0); }

void TextMesh::collect(DrawQueue& queue) {
    // Must come first, as it sets the usedFont_ and mesh_ used below.
    rebuild();
    Bounds b;
    if (!usedFont_ || !bounds(b)) return;
    const Mat4& model = transform().localToWorldMatrix();
    for (size_t i = 0; i < drawMaterialCount(); ++i)
        if (const Material* m = drawMaterial(i))
            queue.add(mesh_, *m, model, color_, sortingOrder, b, &usedFont_->atlas());
}

}  // namespace nitro
