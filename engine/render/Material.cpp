/*
 * Stores shader properties by name in small vectors searched linearly, with the main colour and
 * main texture kept apart for direct access. Reading a property that was not set yields a neutral
 * default and adds nothing, while setting one creates its entry. Texture, offset and scale of one
 * name share a slot, which slot() creates for the setters and findSlot() only looks up for the
 * getters.
 */
#include "render/Material.h"

namespace nitro {

namespace {
constexpr std::string_view kMainColor = "_Color";
constexpr std::string_view kMainTex = "_MainTex";
}  // namespace

Material::Material() : Material(Shader::standard()) {}

// The "_MainTex" slot has to be pushed first and stay at index 0, because the inline main texture
// accessors read textures_[0] without a check.
Material::Material(std::shared_ptr<Shader> shader) {
    setShader(std::move(shader));
    textures_.push_back({std::string(kMainTex), nullptr, {0, 0}, {1, 1}});
}

// The copy shares the shader and the textures through their pointers; only the property values
// become independent. The suffix is added each time, so cloning "Road" twice in a row gives "Road
// (Instance) (Instance)".
std::shared_ptr<Material> Material::clone() const {
    auto m = std::make_shared<Material>(*this);
    m->setAssetPath("");
    m->name_ = (name_.empty() ? std::string("Material") : name_) + " (Instance)";
    return m;
}

void Material::setShader(std::shared_ptr<Shader> shader) {
    if (!shader) shader = Shader::standard();
    shader_ = std::move(shader);
}

Color Material::getColor(std::string_view property) const {
    if (property == kMainColor) return mainColor_;
    for (auto& [n, c] : colors_)
        if (n == property) return c;
    return Color::white();
}

void Material::setColor(std::string_view property, Color c) {
    if (property == kMainColor) {
        mainColor_ = c;
        return;
    }
    for (auto& [n, v] : colors_)
        if (n == property) {
            v = c;
            return;
        }
    colors_.emplace_back(std::string(property), c);
}

// A slot made by setting just an offset or a scale counts too, even though its texture is null.
bool Material::hasProperty(std::string_view property) const {
    if (property == kMainColor || property == kMainTex) return true;
    for (auto& [n, c] : colors_)
        if (n == property) return true;
    for (auto& [n, f] : floats_)
        if (n == property) return true;
    return findSlot(property) != nullptr;
}

float Material::getFloat(std::string_view property, float fallback) const {
    for (auto& [n, f] : floats_)
        if (n == property) return f;
    return fallback;
}

void Material::setFloat(std::string_view property, float v) {
    for (auto& [n, f] : floats_)
        if (n == property) {
            f = v;
            return;
        }
    floats_.emplace_back(std::string(property), v);
}

const Material::TextureSlot* Material::findSlot(std::string_view property) const {
    for (auto& s : textures_)
        if (s.name == property) return &s;
    return nullptr;
}

// The returned reference points into textures_, so it holds only until another slot is added.
Material::TextureSlot& Material::slot(std::string_view property) {
    for (auto& s : textures_)
        if (s.name == property) return s;
    textures_.push_back({std::string(property), nullptr, {0, 0}, {1, 1}});
    return textures_.back();
}

std::shared_ptr<Texture> Material::getTexture(std::string_view property) const {
    const TextureSlot* s = findSlot(property);
    return s ? s->texture : nullptr;
}
void Material::setTexture(std::string_view property, std::shared_ptr<Texture> t) {
    slot(property).texture = std::move(t);
}
Vec2 Material::getTextureOffset(std::string_view property) const {
    const TextureSlot* s = findSlot(property);
    return s ? s->offset : Vec2{0, 0};
}
void Material::setTextureOffset(std::string_view property, Vec2 offset) {
    slot(property).offset = offset;
}
Vec2 Material::getTextureScale(std::string_view property) const {
    const TextureSlot* s = findSlot(property);
    return s ? s->scale : Vec2{1, 1};
}
void Material::setTextureScale(std::string_view property, Vec2 scale) {
    slot(property).scale = scale;
}

}  // namespace nitro
