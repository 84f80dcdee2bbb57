/*
 * Builds a fixed table of named shaders on first use and serves lookups from it. Each entry pairs
 * a name with a shader object, and names registered together get separate objects with equal
 * drawing state and the same id. The table is const once built, so the references handed out stay
 * valid while it lives.
 */
#include "render/Shader.h"

#include <map>

namespace nitro {

namespace {

struct Registry {
    std::vector<std::pair<std::string, std::shared_ptr<Shader>>> byName;

    Registry() {
        using D = Shader::Desc;
        // One id is used per add() call, not per name: "Standard", "Diffuse" and "Mobile/Diffuse"
        // all get 0, and the "Unlit" group gets 1.
        int id = 0;
        auto add = [&](std::initializer_list<const char*> names, D d) {
            // The first name is the main one; its object is reused in the loop below, while the
            // others get their own.
            d.name = *names.begin();
            auto s = std::make_shared<Shader>(d, id++);
            for (const char* n : names) {
                // Aliases share the drawing state but report the name they were asked by.
                D alias = d;
                alias.name = n;
                auto a = n == d.name ? s : std::make_shared<Shader>(alias, s->id());
                a->setAssetPath(n);
                byName.emplace_back(n, a);
            }
        };
        // Leaves the name unset, since add() fills it in.
        auto d = [](bool lit, BlendMode blend, bool zWrite, CullMode cull, int queue,
                    ShaderKind kind = ShaderKind::Surface) {
            D out;
            out.lit = lit;
            out.blend = blend;
            out.zWrite = zWrite;
            out.cull = cull;
            out.renderQueue = queue;
            out.kind = kind;
            return out;
        };
        const int geometry = Shader::kQueueGeometry, transparent = Shader::kQueueTransparent;
        add({"Standard", "Diffuse", "Mobile/Diffuse"},
            d(true, BlendMode::Opaque, true, CullMode::Back, geometry));
        add({"Unlit", "Unlit/Color", "Unlit/Texture"},
            d(false, BlendMode::Opaque, true, CullMode::Back, geometry));
        add({"Unlit/Transparent"}, d(false, BlendMode::Alpha, false, CullMode::Back, transparent));
        add({"Transparent/Diffuse"}, d(true, BlendMode::Alpha, false, CullMode::Back, transparent));
        // Culling is off, so a sprite flipped by a negative scale or seen from behind still shows.
        add({"Sprite", "Sprites/Default"},
            d(false, BlendMode::Alpha, false, CullMode::Off, transparent));
        // Has the same state as "Sprite" but its own add() call, so its id differs.
        add({"Text", "GUI/Text Shader"},
            d(false, BlendMode::Alpha, false, CullMode::Off, transparent));
        add({"Particles/Alpha Blended"},
            d(false, BlendMode::Alpha, false, CullMode::Off, transparent));
        add({"Particles/Additive"},
            d(false, BlendMode::Additive, false, CullMode::Off, transparent));
        // Writes no depth, so it can't hide geometry drawn after it.
        add({"Skybox/Gradient"}, d(false, BlendMode::Opaque, false, CullMode::Off,
                                   Shader::kQueueBackground, ShaderKind::Sky));
    }

    // Compares names exactly, including case, in registration order. Returns null for an unknown
    // name.
    const std::shared_ptr<Shader>* find(std::string_view name) const {
        for (auto& [n, s] : byName)
            if (n == name) return &s;
        return nullptr;
    }
};

const Registry& registry() {
    static const Registry r;
    return r;
}

}  // namespace

std::shared_ptr<Shader> Shader::find(std::string_view name) {
    auto* s = registry().find(name);
    return s ? *s : nullptr;
}

std::vector<std::string> Shader::names() {
    std::vector<std::string> out;
    for (auto& [n, s] : registry().byName) out.push_back(n);
    return out;
}

// These dereference the result unchecked, so the names used here must stay registered above.
const std::shared_ptr<Shader>& Shader::standard() { return *registry().find("Standard"); }
const std::shared_ptr<Shader>& Shader::sprite() { return *registry().find("Sprite"); }
const std::shared_ptr<Shader>& Shader::text() { return *registry().find("Text"); }
const std::shared_ptr<Shader>& Shader::particles() {
    return *registry().find("Particles/Alpha Blended");
}

}  // namespace nitro
