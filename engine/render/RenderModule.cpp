/*
 * Connects the render module to the engine in separate steps. registerRenderTypes puts the enums
 * and components into the type registry and then registers the asset loaders. installRenderSystem
 * adds the system that does the rendering to one engine. renderColorAccessors gives other code a
 * uniform way to read and set the colour of the component types that have one here.
 */
#include "render/RenderModule.h"

#include "render/Animator.h"
#include "render/BlurEffect.h"
#include "render/Camera.h"
#include "render/Font.h"
#include "render/Light.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/RenderAssets.h"
#include "render/RenderSettings.h"
#include "render/RenderSystem.h"
#include "render/SpriteRenderer.h"
#include "render/TextLabel.h"
#include "render/TextMesh.h"
#include "render/TrailRenderer.h"
#include "render/ViewAnchor.h"
#include "scene/Describe.h"
#include "scene/Engine.h"

namespace nitro {

void registerRenderTypes() {
    TypeRegistry& r = TypeRegistry::instance();
    // The numbers are written out by hand in these tables, so reordering or renumbering one of the
    // enums means changing its table as well.
    r.addEnum<CameraClearFlags>("CameraClearFlags",
                                {{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}});
    r.addEnum<FogMode>("FogMode", {{"Linear", 0}, {"Exponential", 1}, {"ExponentialSquared", 2}});
    r.addEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                         {"UpperCenter", 1},
                                         {"UpperRight", 2},
                                         {"MiddleLeft", 3},
                                         {"MiddleCenter", 4},
                                         {"MiddleRight", 5},
                                         {"LowerLeft", 6},
                                         {"LowerCenter", 7},
                                         {"LowerRight", 8}});
    r.addEnum<TextAlignment>("TextAlignment", {{"Left", 0}, {"Center", 1}, {"Right", 2}});
    r.addEnum<ParticleShape>("ParticleShape",
                             {{"Cone", 0}, {"Sphere", 1}, {"Box", 2}, {"Point", 3}});
    r.addEnum<SimulationSpace>("SimulationSpace", {{"Local", 0}, {"World", 1}});
    r.addEnum<ViewEdge>("ViewEdge", {{"Top", 0}, {"Bottom", 1}, {"Fill", 2}});

    r.add<Renderer>("Renderer");
    r.add<Camera>("Camera");
    r.add<ViewAnchor>("ViewAnchor");
    r.add<Light>("Light");
    r.add<RenderSettings>("RenderSettings");
    r.add<MeshFilter>("MeshFilter");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<SpriteRenderer>("SpriteRenderer");
    r.add<TextMesh>("TextMesh");
    r.add<TextLabel>("TextLabel");
    r.add<TrailRenderer>("TrailRenderer");
    r.add<ParticleSystem>("ParticleSystem");
    r.add<Animator>("Animator");
    r.add<BlurEffect>("BlurEffect");

    registerRenderAssetLoaders();
}

namespace {
// Pairs a type with functions that get and set its colour through a plain Component. The casts are
// unchecked, so an accessor may be used only on a component that really is a T.
template <class T>
RenderColorAccessor accessor() {
    return {typeid(T), [](const Component& c) { return static_cast<const T&>(c).color(); },
            [](Component& c, Color color) { static_cast<T&>(c).setColor(color); }};
}
}  // namespace

// A new component type with color() and setColor() has to be added to this list to be reached
// through it.
std::vector<RenderColorAccessor> renderColorAccessors() {
    return {accessor<MeshRenderer>(),  accessor<SpriteRenderer>(), accessor<TextMesh>(),
            accessor<TrailRenderer>(), accessor<ParticleSystem>(), accessor<TextLabel>()};
}

void installRenderSystem(Engine& engine, RenderOptions options) {
    // A second call for the same engine does nothing, and its options are ignored.
    if (engine.findSystem<RenderSystem>()) return;
    // Works one way: a headless engine forces headless rendering, but options that ask for it keep
    // it on any engine. It must happen before the system is built from these options.
    if (engine.options().headless) options.headless = true;
    // Nearly every scene shows text: the fonts bake while the first scene loads.
    Font::prefetchBundled(engine.options().assetDir.empty() ? std::string()
                                                            : engine.assets().fullPath("fonts/"));
    engine.addSystem(std::make_unique<RenderSystem>(engine, options));
}

}  // namespace nitro
