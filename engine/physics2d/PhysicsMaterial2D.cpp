/*
 * Loads surface materials from data and counts their edits. The registered loader accepts an
 * inline object or a path, and both routes end in the same parser, which fills a default material
 * through the setters. Those raise the version even when the new value equals the old one.
 */
#include "physics2d/PhysicsMaterial2D.h"

#include <filesystem>
#include <memory>

#include "scene/DataNode.h"

namespace nitro {

void PhysicsMaterial2D::setFriction(float friction) {
    friction_ = friction;
    ++version_;
}

void PhysicsMaterial2D::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    ++version_;
}

namespace {

// Fields left out keep their defaults: { "friction": 0.2 } gives friction 0.2, bounciness 0 and
// version 2, one edit after the initial 1.
std::shared_ptr<PhysicsMaterial2D> materialFrom(const DataNode& n) {
    if (!n.isObject())
        throw DataError(n.file(), n.path(), "expected { \"friction\": .., \"bounciness\": .. }");
    auto m = std::make_shared<PhysicsMaterial2D>();
    for (auto& [key, value] : n.members()) {
        if (key != "friction" && key != "bounciness")
            throw DataError(value.file(), value.path(), "unknown field \"" + key + "\"");
        if (!value.isNumber()) throw DataError(value.file(), value.path(), "expected a number");
        float v = static_cast<float>(value.asNumber());
        if (v < 0) throw DataError(value.file(), value.path(), "expected a number of 0 or more");
        if (key == "friction")
            m->setFriction(v);
        else
            m->setBounciness(v);
    }
    return m;
}

}  // namespace

void PhysicsMaterial2D::registerLoader() {
    AssetCache::registerLoader<PhysicsMaterial2D>(
        [](AssetCache& cache, const std::string& path, const DataNode* inlineNode,
           const DataNode& where) -> std::shared_ptr<Asset> {
            if (inlineNode) return materialFrom(*inlineNode);
            std::string full = cache.fullPath(path);
            // A missing file is blamed on the node that names it; errors in the contents are
            // blamed on the node inside the file.
            if (!std::filesystem::exists(full))
                throw DataError(where.file(), where.path(), "no physics material \"" + path + "\"");
            auto doc = loadDataFile(full, path);
            auto m = materialFrom(doc->root);
            m->setAssetPath(path);
            return m;
        });
}

}  // namespace nitro
