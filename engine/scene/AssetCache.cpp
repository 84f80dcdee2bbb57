/*
 * Finds or builds assets by type and path, with one table of loaders for the whole program and one
 * table of loaded assets per cache. A loader receives the cache and can call load again for the
 * assets it refers to, so loads nest; loading_ records that nesting to stop cycles and excessive
 * depth. Only finished assets enter the cache.
 */
#include <filesystem>

#include "scene/Asset.h"
#include "scene/DataNode.h"

namespace nitro {

namespace {
// Created on first use, so a loader can be registered even from another file's static initializer.
std::unordered_map<std::type_index, AssetCache::Loader>& loaders() {
    static std::unordered_map<std::type_index, AssetCache::Loader> l;
    return l;
}
}  // namespace

AssetCache::AssetCache(std::string assetDir, std::string packedDir)
    : assetDir_(std::move(assetDir)), packedDir_(std::move(packedDir)) {}
AssetCache::~AssetCache() = default;

void AssetCache::registerLoader(std::type_index type, Loader loader) {
    // Registering a type again replaces its loader.
    loaders()[type] = std::move(loader);
}

std::string AssetCache::fullPath(const std::string& path) const {
    return (std::filesystem::path(assetDir_) / path).string();
}

std::string AssetCache::packedPath(const std::string& path, std::string_view extension) const {
    if (packedDir_.empty()) return "";
    return (std::filesystem::path(packedDir_) / path).replace_extension(extension).string();
}

std::shared_ptr<Asset> AssetCache::load(std::type_index type, const std::string& path,
                                        const DataNode& where) {
    auto& ofType = cache_[type];
    auto it = ofType.find(path);
    if (it != ofType.end()) return it->second;
    auto l = loaders().find(type);
    if (l == loaders().end())
        throw DataError(where.file(), where.path(), "no loader for this kind of asset");
    // An asset that is asked for again while it is still being loaded (a template that
    // includes itself, directly or through others) would recurse without end.
    for (size_t i = 0; i < loading_.size(); ++i)
        if (loading_[i].type == type && loading_[i].path == path) {
            std::string chain;
            // If a.json loads b.json and that asks for a.json again, the message reads "a.json ->
            // b.json -> a.json".
            for (size_t j = i; j < loading_.size(); ++j) chain += loading_[j].path + " -> ";
            throw DataError(where.file(), where.path(), "circular reference: " + chain + path);
        }
    // A long enough chain of distinct files that include each other would overflow the stack.
    constexpr size_t kMaxNesting = 64;
    if (loading_.size() >= kMaxNesting)
        throw DataError(where.file(), where.path(),
                        "assets nest more than " + std::to_string(kMaxNesting) +
                            " deep, starting from " + loading_.front().path);
    loading_.push_back({type, path});
    // Removes the entry on a throw as well; otherwise a later attempt at the same path would be
    // reported as circular.
    struct Pop {
        std::vector<Loading>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{loading_};
    auto asset = l->second(*this, path, nullptr, where);
    // A failure is not cached, so the next request runs the loader again.
    if (!asset) throw DataError(where.file(), where.path(), "cannot load \"" + path + "\"");
    if (asset->assetPath().empty()) asset->setAssetPath(path);
    ofType[path] = asset;  // the map's elements stay put while the loader adds others
    return asset;
}

std::shared_ptr<Asset> AssetCache::find(std::type_index type, const std::string& path) const {
    auto ofType = cache_.find(type);
    if (ofType == cache_.end()) return nullptr;
    auto it = ofType->second.find(path);
    return it == ofType->second.end() ? nullptr : it->second;
}

std::shared_ptr<Asset> AssetCache::loadInline(std::type_index type, const DataNode& node) {
    auto l = loaders().find(type);
    if (l == loaders().end())
        throw DataError(node.file(), node.path(), "no loader for this kind of asset");
    // Not cached and not entered in loading_: each call builds a new asset.
    auto asset = l->second(*this, "", &node, node);
    if (!asset) throw DataError(node.file(), node.path(), "cannot build this asset");
    return asset;
}

// Assets still held elsewhere live on, but loading their path again builds a separate object.
void AssetCache::clear() { cache_.clear(); }

}  // namespace nitro
