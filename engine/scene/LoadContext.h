#pragma once
// What field readers need while data is applied to new objects: where they are (for errors),
// how to find the object a path names, and the asset cache.

#include <string>

#include "scene/DataNode.h"

namespace nitro {

class GameObject;
class AssetCache;

class LoadContext {
  public:
    virtual ~LoadContext() = default;
    // The object named by a path (a string node). Throws DataError if there is none.
    virtual GameObject* resolveObject(const DataNode& pathNode) = 0;
    virtual AssetCache& assets() = 0;

    [[noreturn]] void fail(const DataNode& at, const std::string& message) const {
        throw DataError(at.file(), at.path(), message);
    }
};

}  // namespace nitro
