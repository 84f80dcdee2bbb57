#include "settings/SettingsModule.h"

#include "scene/Engine.h"
#include "settings/SettingsSystem.h"

namespace nitro {

// The store has no components: game code reaches it through Settings.
void registerSettingsTypes() {}

void installSettingsSystem(Engine& engine) {
    if (!engine.findSystem<SettingsSystem>())
        engine.addSystem(std::make_unique<SettingsSystem>(engine.options().dataDir));
}

}  // namespace nitro
