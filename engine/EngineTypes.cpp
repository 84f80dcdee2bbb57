#include "EngineTypes.h"

#include "input/InputModule.h"
#include "physics/PhysicsModule.h"
#include "physics2d/Physics2DModule.h"
#include "render/RenderModule.h"
#include "scene/Engine.h"
#include "scene/SceneTypes.h"
#include "settings/SettingsModule.h"
#include "tween/ColorAccess.h"
#include "tween/TweenModule.h"
#include "ui/UiModule.h"

namespace nitro {

void registerEngineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerSceneTypes();
    registerInputTypes();
    registerSettingsTypes();
    registerPhysicsTypes();
    registerPhysics2DTypes();
    registerRenderTypes();
    registerAudioTypes();
    registerTweenTypes();
    registerUiTypes();
    registerServicesTypes();
    // Colour tweens reach the render module's coloured components; the two modules are peers.
    for (const RenderColorAccessor& a : renderColorAccessors())
        ColorAccess::registerType(a.type, a.get, a.set);
}

void installEngineSystems(Engine& engine, const SystemOptions& options) {
    // Order matters: it is the order of the systems within each frame step.
    installInputSystem(engine);
    installSettingsSystem(engine);
    installPhysicsSystem(engine);
    installPhysics2DSystem(engine);
    installTweenSystem(engine);
    installAudioSystem(engine, options.audio);
    installServicesSystem(engine, options.services);
    installRenderSystem(engine, options.render);
    // The interface intercepts input and draws through the renderer: after both.
    installUiSystem(engine);
}

}  // namespace nitro
