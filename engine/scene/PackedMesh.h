#pragma once
// The build's binary form of a mesh description file (tools/pack-meshes.py writes it): the
// lists of the JSON file as they stand in it, ready to copy, so a scene's meshes load without
// parsing text. The JSON file stays the source: a packed mesh names the exact bytes it was
// made from (their length and hash), and one made from other bytes is not used.
//
// Layout, little-endian:
//   "NLMESH01"                          8 bytes
//   u32 flags                           1 normals, 2 uvs, 4 colours
//   u32 vertex count N, u32 index count M
//   u32 reserved (0)
//   u64 source length, u64 source hash  the JSON file's bytes (hash() below)
//   f32 positions[3N], then normals[3N], uvs[2N], colours[4N] where flagged, u32 indices[M]
//   u64 hash of every byte before it

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"

namespace nitro {

// A mesh description's lists, before the mesh is made from them: normals as written (not yet
// of unit length), indices three per triangle.
struct MeshLists {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> triangles;
    std::optional<std::vector<Vec3>> normals;
    std::optional<std::vector<Vec2>> uvs;
    std::optional<std::vector<Color>> colors;
};

class PackedMesh {
  public:
    static constexpr std::string_view kMagic = "NLMESH01";
    static constexpr size_t kHeaderSize = 40;

    // 64-bit FNV-1a over little-endian 8-byte words (the last one padded with zeros), then
    // the length: what the packing tool computes for the same bytes.
    static uint64_t hash(std::string_view bytes);

    struct Result {
        std::optional<MeshLists> lists;  // set when the packed mesh is sound and current
        std::string damage;              // what is wrong, when it is damaged; "" if only stale
    };
    // Reads `packed`, made from the JSON text `source`. Never throws on bad bytes: a packed
    // mesh that does not hold together (short, wrong marker, hash, counts, an index out of
    // range, a number that is not finite) is damaged; a sound one made from other bytes is
    // stale.
    static Result read(std::string_view packed, std::string_view source);
};

}  // namespace nitro
