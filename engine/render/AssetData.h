#pragma once
// Readers for the render module's asset descriptions (materials, procedural textures, sprites,
// meshes). Every failure throws DataError naming the file and the JSON path of the node.

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/Math.h"
#include "scene/DataNode.h"

namespace nitro::assetdata {

[[noreturn]] void fail(const DataNode& at, const std::string& message);
float number(const DataNode& n);
int integer(const DataNode& n);
bool boolean(const DataNode& n);
const std::string& string(const DataNode& n);
Vec2 vec2(const DataNode& n);
Vec3 vec3(const DataNode& n);
Vec4 vec4(const DataNode& n);
// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with channels 0..1.
Color color(const DataNode& n);
// Fails on any member of an object description not in `known`.
void onlyKeys(const DataNode& n, std::initializer_list<std::string_view> known);
// One of `names`; returns its index.
int choice(const DataNode& n, std::initializer_list<std::string_view> names);

}  // namespace nitro::assetdata
