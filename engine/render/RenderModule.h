#pragma once
// The render module: window, renderer, cameras, text, visibility and screen capture. The
// system itself is RenderSystem (RenderSystem.h); this header is what engine/EngineTypes.cpp
// calls.
//
// Component types for scene data: Camera, Light, RenderSettings, MeshFilter, MeshRenderer,
// SpriteRenderer, TextMesh, TextLabel, TrailRenderer, ParticleSystem, Animator. Asset kinds:
// Mesh, Texture, Sprite, Material, Shader, Font, TextAsset (RenderAssets.h).

#include <typeindex>
#include <vector>

#include "core/Math.h"
#include "render/RenderOptions.h"

namespace nitro {

class Engine;
class Component;

// How colour animations reach the render types that have a colour: the main material's
// colour of a mesh renderer (its own copy, see Renderer::material()), the tint of sprites, text
// meshes, screen labels, trails and particles. The engine hands these to the tween module.
struct RenderColorAccessor {
    std::type_index type;
    Color (*get)(const Component& c);
    void (*set)(Component& c, Color color);
};
std::vector<RenderColorAccessor> renderColorAccessors();

// Registers this module's component types, enumerations and asset loaders.
void registerRenderTypes();
// Adds the render system with these options, headless when the engine is (without a window
// it draws only the frames that are captured).
void installRenderSystem(Engine& engine, RenderOptions options = {});

}  // namespace nitro
