/*
 * Reads a data file from the running engine's asset folder and pulls typed members out of its
 * nodes. The loader logs a DataError and returns null, but the readers let theirs escape, so their
 * callers must be ready to catch it.
 */
#include "services/ServiceConfig.h"

#include <filesystem>

#include "core/Log.h"
#include "scene/Engine.h"

namespace nitro {

std::shared_ptr<const DataDocument> loadServiceConfig(const std::string& rel) {
    // The order matters: options are read only once an engine is known to exist.
    if (!Engine::exists() || Engine::current().options().assetDir.empty()) return nullptr;
    std::string path = Engine::current().assets().fullPath(rel);
    if (!std::filesystem::exists(path)) return nullptr;
    try {
        return loadDataFile(path, rel);
    } catch (const DataError& e) {
        Log::error(e.what());
        return nullptr;
    }
}

std::string configString(const DataNode& object, const char* key, const std::string& file,
                         std::string fallback) {
    const DataNode* n = object.find(key);
    if (!n) return fallback;
    if (!n->isString()) throw DataError(file, n->path(), "expected a string");
    return n->asString();
}

std::vector<std::string> configStrings(const DataNode& object, const char* key,
                                       const std::string& file) {
    std::vector<std::string> out;
    const DataNode* n = object.find(key);
    if (!n) return out;
    if (!n->isArray()) throw DataError(file, n->path(), "expected a list of strings");
    for (auto& item : n->items()) {
        // One item of the wrong kind rejects the whole list; the strings gathered so far are lost
        // with the exception.
        if (!item.isString()) throw DataError(file, item.path(), "expected a string");
        out.push_back(item.asString());
    }
    return out;
}

}  // namespace nitro
