#pragma once
// The platform services' configuration files in the asset folder (services/ads.json,
// services/store.json): what a phone's ad network and store console would know about the game.

#include <memory>
#include <string>
#include <vector>

#include "scene/DataNode.h"

namespace nitro {

// The running engine's file `relativePath` under the asset folder, parsed; null when there is
// no engine, no asset folder or no such file. A file that does not parse is logged (with where)
// and read as absent.
std::shared_ptr<const DataDocument> loadServiceConfig(const std::string& relativePath);

// Readers for config objects. A member that is absent gives the fallback; one of the wrong
// kind throws DataError naming its path.
std::string configString(const DataNode& object, const char* key, const std::string& file,
                         std::string fallback = "");
std::vector<std::string> configStrings(const DataNode& object, const char* key,
                                       const std::string& file);

}  // namespace nitro
