#include "settings/SettingsSystem.h"

#include <filesystem>

#include "scene/Engine.h"

namespace nitro {

namespace {
// The last lookup, so that per-frame reads skip the search through the engine's systems. A
// system clears it when it dies, so an engine made later at the same address never sees a
// store that is gone.
Engine* gCachedEngine = nullptr;
SettingsSystem* gCachedSystem = nullptr;

std::string storePath(const std::string& dataDir) {
    if (dataDir.empty()) return "";
    return (std::filesystem::path(dataDir) / SettingsStore::kFileName).string();
}
}  // namespace

SettingsSystem::SettingsSystem(const std::string& dataDir) : store_(storePath(dataDir)) {}

SettingsSystem::~SettingsSystem() {
    if (gCachedSystem == this) {
        gCachedEngine = nullptr;
        gCachedSystem = nullptr;
    }
}

SettingsStore* SettingsSystem::running() {
    if (!Engine::exists()) return nullptr;
    Engine* engine = &Engine::current();
    if (engine != gCachedEngine || !gCachedSystem) {
        SettingsSystem* system = engine->findSystem<SettingsSystem>();
        if (!system) return nullptr;
        gCachedEngine = engine;
        gCachedSystem = system;
    }
    return &gCachedSystem->store();
}

}  // namespace nitro
