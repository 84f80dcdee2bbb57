/*
 * Gives game code static access to the store owned by the running engine's settings system. The
 * store is looked up at every call and never cached here, so calls follow the engine that is
 * running now.
 */
#include "settings/Settings.h"

#include "core/Assert.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsSystem.h"

namespace nitro {

SettingsStore& Settings::store() {
    SettingsStore* s = SettingsSystem::running();
    NITRO_ASSERT(s, "Settings used without a running engine that has the settings system");
    return *s;
}

int32_t Settings::getInt(std::string_view key, int32_t defaultValue) {
    return store().getInt(key, defaultValue);
}
float Settings::getFloat(std::string_view key, float defaultValue) {
    return store().getFloat(key, defaultValue);
}
std::string Settings::getString(std::string_view key, std::string_view defaultValue) {
    return store().getString(key, defaultValue);
}
bool Settings::setInt(std::string_view key, int32_t value) { return store().setInt(key, value); }
// The kind changes with the value: after setInt("a", 1) and setFloat("a", 2), getInt("a", 7)
// returns 7.
bool Settings::setFloat(std::string_view key, float value) { return store().setFloat(key, value); }
bool Settings::setString(std::string_view key, std::string_view value) {
    return store().setString(key, value);
}
bool Settings::hasKey(std::string_view key) { return store().hasKey(key); }
// True even for a key that was absent; false means the database refused the delete.
bool Settings::deleteKey(std::string_view key) { return store().deleteKey(key); }
bool Settings::deleteAll() { return store().deleteAll(); }
// Returns true at once for a store kept in memory.
bool Settings::flush() { return store().flush(); }

}  // namespace nitro
