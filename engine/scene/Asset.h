#pragma once
// Shared assets (templates, materials, textures, meshes, sounds) and the cache that loads them
// once per path. Each module registers a loader for its asset types; fields of type
// std::shared_ptr<T> are then set from data by path ("materials/road.json") or, where the
// loader allows it, by an inline description.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace nitro {

class DataNode;
class LoadContext;

class Asset {
  public:
    virtual ~Asset() = default;
    // Path inside the asset folder, or "" for an asset described inline or made at run time.
    const std::string& assetPath() const { return assetPath_; }
    void setAssetPath(std::string p) { assetPath_ = std::move(p); }

  private:
    std::string assetPath_;
};

class AssetCache {
  public:
    // Loads an asset of type `type`. `path` is relative to the asset folder; `inlineNode` is
    // set instead when the data describes the asset in place. Errors throw DataError naming
    // `where` (the field that referred to the asset).
    using Loader =
        std::function<std::shared_ptr<Asset>(AssetCache& cache, const std::string& path,
                                             const DataNode* inlineNode, const DataNode& where)>;

    // `packedDir` holds the build's packed forms of asset files, at the same paths under it as
    // their sources under `assetDir` ("" for none).
    explicit AssetCache(std::string assetDir, std::string packedDir = "");
    ~AssetCache();

    static void registerLoader(std::type_index type, Loader loader);
    template <class T>
    static void registerLoader(Loader loader) {
        registerLoader(typeid(T), std::move(loader));
    }

    std::shared_ptr<Asset> load(std::type_index type, const std::string& path,
                                const DataNode& where);
    std::shared_ptr<Asset> loadInline(std::type_index type, const DataNode& node);
    // The asset of that kind already loaded under `path`, or null (loads nothing).
    std::shared_ptr<Asset> find(std::type_index type, const std::string& path) const;
    template <class T>
    std::shared_ptr<T> load(const std::string& path, const DataNode& where) {
        return std::dynamic_pointer_cast<T>(load(typeid(T), path, where));
    }
    // Loads by path from code; throws DataError if it cannot.
    template <class T>
    std::shared_ptr<T> load(const std::string& path);

    const std::string& assetDir() const { return assetDir_; }
    const std::string& packedDir() const { return packedDir_; }
    std::string fullPath(const std::string& path) const;
    // Where the packed form of the asset at `path` would be, with `extension` for the
    // source's (".mesh" for "a/b.json": PACKED/a/b.mesh); "" without a packed folder.
    std::string packedPath(const std::string& path, std::string_view extension) const;
    void clear();

  private:
    struct Loading {
        std::type_index type;
        std::string path;
    };
    std::string assetDir_, packedDir_;
    // By kind, then path: a lookup builds no key.
    std::unordered_map<std::type_index, std::unordered_map<std::string, std::shared_ptr<Asset>>>
        cache_;
    std::vector<Loading> loading_;  // assets being loaded now, outermost first
};

}  // namespace nitro

#include "scene/DataNode.h"

namespace nitro {
template <class T>
std::shared_ptr<T> AssetCache::load(const std::string& path) {
    DataNode where = DataNode::makeString(path);
    where.finish(std::make_shared<const std::string>(path), "");
    return load<T>(path, where);
}
}  // namespace nitro
