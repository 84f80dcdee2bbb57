#pragma once
// Shaders are built in and named, as scene data refers to them ("Standard", "Unlit/Texture",
// "Transparent/Diffuse", "Sprite" ...). A shader fixes how a material is drawn: lit or not,
// blending, depth writes, face culling and its default render queue. Data naming an unknown
// shader is a load error.
//
// Built-in names:
//   Standard, Diffuse, Mobile/Diffuse        lit, opaque
//   Unlit, Unlit/Color, Unlit/Texture        unlit, opaque
//   Unlit/Transparent                        unlit, alpha blended
//   Transparent/Diffuse                      lit, alpha blended (the ghost look)
//   Sprite, Sprites/Default                  unlit, alpha blended, both faces
//   Text, GUI/Text Shader                    unlit, alpha blended, both faces (text meshes)
//   Particles/Alpha Blended                  unlit, alpha blended, both faces
//   Particles/Additive                       unlit, additive, both faces
//   Skybox/Gradient                          sky: "_Color" at the top, "_Color2" at the horizon

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/Asset.h"

namespace nitro {

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Off, Front };
enum class ShaderKind { Surface, Sky };

class Shader : public Asset {
  public:
    static constexpr int kQueueBackground = 1000;
    static constexpr int kQueueGeometry = 2000;
    static constexpr int kQueueAlphaTest = 2450;
    static constexpr int kQueueTransparent = 3000;
    static constexpr int kQueueOverlay = 4000;

    struct Desc {
        std::string name;
        bool lit = true;
        BlendMode blend = BlendMode::Opaque;
        bool zWrite = true;
        CullMode cull = CullMode::Back;
        int renderQueue = kQueueGeometry;
        ShaderKind kind = ShaderKind::Surface;
    };

    explicit Shader(Desc desc, int id) : desc_(std::move(desc)), id_(id) {}

    const std::string& name() const { return desc_.name; }
    bool lit() const { return desc_.lit; }
    BlendMode blend() const { return desc_.blend; }
    bool zWrite() const { return desc_.zWrite; }
    CullMode cull() const { return desc_.cull; }
    int renderQueue() const { return desc_.renderQueue; }
    ShaderKind kind() const { return desc_.kind; }
    // Small number shared by shaders that draw alike (aliases), for batching.
    int id() const { return id_; }

    // The built-in shader of that name, or null.
    static std::shared_ptr<Shader> find(std::string_view name);
    static std::vector<std::string> names();
    static const std::shared_ptr<Shader>& standard();
    static const std::shared_ptr<Shader>& sprite();
    static const std::shared_ptr<Shader>& text();
    static const std::shared_ptr<Shader>& particles();

  private:
    Desc desc_;
    int id_;
};

}  // namespace nitro
