#pragma once
// The settings store as game code uses it: Settings::getInt("TotalCoins", 0). Every call works
// on the running engine's store (SettingsSystem, installed by installSettingsSystem); calling
// without one is a programmer error. See SettingsStore for kinds, defaults and durability.

#include <cstdint>
#include <string>
#include <string_view>

namespace nitro {

class SettingsStore;

class Settings {
  public:
    // An absent key, or one holding another kind, yields the default.
    static int32_t getInt(std::string_view key, int32_t defaultValue = 0);
    static float getFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string getString(std::string_view key, std::string_view defaultValue = "");

    // Replace any previous value and kind; the value is on disk when the call returns. False
    // (with an error logged) when the store refused the value.
    static bool setInt(std::string_view key, int32_t value);
    static bool setFloat(std::string_view key, float value);
    static bool setString(std::string_view key, std::string_view value);

    static bool hasKey(std::string_view key);
    static bool deleteKey(std::string_view key);
    static bool deleteAll();
    // Forces everything written so far onto persistent storage (a few syncs: for writes that
    // must survive a power loss).
    static bool flush();

    // The running engine's store.
    static SettingsStore& store();
};

}  // namespace nitro
