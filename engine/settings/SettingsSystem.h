#pragma once
// The engine's settings store as a system: it opens <dataDir>/settings.db when it is made
// (creating the folder, the file and the table, so the file exists from start-up) and closes
// it with the engine. An engine without a data folder gets an in-memory store.

#include <string>

#include "scene/EngineSystem.h"
#include "settings/SettingsStore.h"

namespace nitro {

class SettingsSystem final : public EngineSystem {
  public:
    explicit SettingsSystem(const std::string& dataDir);
    ~SettingsSystem() override;

    SettingsStore& store() { return store_; }

    // The store of the running engine's settings system; null without a running engine or
    // without the system. Cheap enough to call for every read.
    static SettingsStore* running();

  private:
    SettingsStore store_;
};

}  // namespace nitro
