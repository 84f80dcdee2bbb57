#pragma once
// A material: a shader plus named properties. Colours ("_Color", "_Color2", ...), numbers and
// textures, each texture with an offset and a scale (uv * scale + offset). "_Color" and
// "_MainTex" are the main colour and texture. Materials are shared assets: editing a shared
// material changes every renderer using it; Renderer::material() gives a renderer its own copy.
//
// A material file (assets/materials/NAME.json) or an inline description:
//   { "shader": "Standard",
//     "color": "#ff8800",                       the "_Color"
//     "texture": "textures/road.png" | {procedural description},   the "_MainTex"
//     "textureScale": [1, 8], "textureOffset": [0, 0],
//     "colors": { "_Color2": [0.2, 0.4, 1] },
//     "floats": { "_Cutoff": 0.5 },
//     "textures": { "_DetailTex": { "texture": ..., "scale": [...], "offset": [...] } },
//     "renderQueue": 3000 }

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Math.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "scene/Asset.h"

namespace nitro {

class Material : public Asset {
  public:
    Material();
    explicit Material(std::shared_ptr<Shader> shader);

    // A copy with the same shader and properties, named NAME " (Instance)".
    std::shared_ptr<Material> clone() const;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    // Null restores "Standard".
    void setShader(std::shared_ptr<Shader> shader);

    Color color() const { return mainColor_; }
    void setColor(Color c) { mainColor_ = c; }
    // An unset colour reads as white.
    Color getColor(std::string_view property) const;
    void setColor(std::string_view property, Color c);
    bool hasProperty(std::string_view property) const;

    float getFloat(std::string_view property, float fallback = 0) const;
    void setFloat(std::string_view property, float v);

    // Null when the material has no texture (it then samples white).
    const std::shared_ptr<Texture>& mainTexture() const { return textures_[0].texture; }
    void setMainTexture(std::shared_ptr<Texture> t) { textures_[0].texture = std::move(t); }
    Vec2 mainTextureOffset() const { return textures_[0].offset; }
    void setMainTextureOffset(Vec2 o) { textures_[0].offset = o; }
    Vec2 mainTextureScale() const { return textures_[0].scale; }
    void setMainTextureScale(Vec2 s) { textures_[0].scale = s; }

    std::shared_ptr<Texture> getTexture(std::string_view property) const;
    void setTexture(std::string_view property, std::shared_ptr<Texture> t);
    Vec2 getTextureOffset(std::string_view property) const;
    void setTextureOffset(std::string_view property, Vec2 offset);
    Vec2 getTextureScale(std::string_view property) const;
    void setTextureScale(std::string_view property, Vec2 scale);

    // The queue this material draws in: its own if set, else its shader's.
    int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue(); }
    // -1 returns to the shader's queue.
    void setRenderQueue(int queue) { renderQueue_ = queue; }

  private:
    struct TextureSlot {
        std::string name;
        std::shared_ptr<Texture> texture;
        Vec2 offset{0, 0};
        Vec2 scale{1, 1};
    };
    TextureSlot& slot(std::string_view property);
    const TextureSlot* findSlot(std::string_view property) const;

    std::string name_;
    std::shared_ptr<Shader> shader_;
    Color mainColor_ = Color::white();
    std::vector<std::pair<std::string, Color>> colors_;  // other than "_Color"
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<TextureSlot> textures_;  // [0] is "_MainTex"
    int renderQueue_ = -1;
};

}  // namespace nitro
