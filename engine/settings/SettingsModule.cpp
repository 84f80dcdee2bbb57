#include "settings/SettingsModule.h"

#include "scene/Engine.h"

namespace nitro {

void registerSettingsTypes() {}

void installSettingsSystem(Engine& engine) { (void)engine; }

}  // namespace nitro
