#pragma once
// The render module: window, renderer, cameras, text, visibility and screen capture. The
// system itself is RenderSystem (RenderSystem.h); this header is what engine/EngineTypes.cpp
// calls.
//
// Component types for scene data: Camera, Light, RenderSettings, MeshFilter, MeshRenderer,
// SpriteRenderer, TextMesh, TextLabel, TrailRenderer, ParticleSystem, Animator. Asset kinds:
// Mesh, Texture, Sprite, Material, Shader, Font, TextAsset (RenderAssets.h).

namespace nitro {

class Engine;

// Registers this module's component types, enumerations and asset loaders.
void registerRenderTypes();
// Adds the render system with RenderSystem::defaultOptions(), headless when the engine is
// (without a window it draws only the frames that are captured).
void installRenderSystem(Engine& engine);

}  // namespace nitro
