/*
 * Checks and unpacks the binary form of a mesh. read settles size, marker and hash first, then
 * takes the header through Reader, decides whether the mesh is stale, and only then copies the
 * lists. Reader moves forward through the bytes, so its calls must follow the order of the layout.
 */
#include "scene/PackedMesh.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace nitro {

static_assert(std::endian::native == std::endian::little, "packed lists are little-endian");
static_assert(sizeof(Vec2) == 8 && sizeof(Vec3) == 12 && sizeof(Color) == 16,
              "packed lists are copied as they lie in memory");

namespace {

constexpr uint32_t kNormals = 1, kUvs = 2, kColors = 4;

// Reads n bytes, at most 8, as a little-endian number with the missing high bytes zero: 01 02
// gives 0x0201.
uint64_t word(const char* p, size_t n) {
    uint8_t b[8] = {};
    std::memcpy(b, p, n);
    uint64_t w = 0;
    for (int i = 7; i >= 0; --i) w = w << 8 | b[i];
    return w;
}

class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    size_t left() const { return bytes_.size() - at_; }
    uint32_t u32() { return static_cast<uint32_t>(take(4)); }
    uint64_t u64() { return take(8); }
    // Copies `count` items of T; false if the bytes run out or a number is not finite.
    template <class T>
    bool list(std::vector<T>& out, size_t count) {
        // Dividing avoids an overflow, and a huge count is refused before resize allocates for it.
        // With 30 bytes left, 2 Vec3 fit.
        if (count > left() / sizeof(T)) return false;
        out.resize(count);
        if (count) std::memcpy(out.data(), bytes_.data() + at_, count * sizeof(T));
        at_ += count * sizeof(T);
        const float* f = reinterpret_cast<const float*>(out.data());
        // Indices are exempt, as their bits could read as NaN or infinity.
        if constexpr (!std::is_same_v<T, uint32_t>)
            for (size_t i = 0; i < count * sizeof(T) / sizeof(float); ++i)
                if (!std::isfinite(f[i])) return false;
        return true;
    }

  private:
    // Does no bounds check; read makes sure of the header's length before the first call.
    uint64_t take(size_t n) {
        uint64_t v = word(bytes_.data() + at_, n);
        at_ += n;
        return v;
    }
    std::string_view bytes_;
    size_t at_ = 0;
};

}  // namespace

uint64_t PackedMesh::hash(std::string_view bytes) {
    constexpr uint64_t kPrime = 0x100000001b3ull;
    uint64_t h = 0xcbf29ce484222325ull;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) h = (h ^ word(bytes.data() + i, 8)) * kPrime;
    if (i < bytes.size()) h = (h ^ word(bytes.data() + i, bytes.size() - i)) * kPrime;
    // The length tells apart inputs that differ only in trailing zeros: 61 and 61 00 pad to the
    // same word.
    return (h ^ bytes.size()) * kPrime;
}

PackedMesh::Result PackedMesh::read(std::string_view packed, std::string_view source) {
    auto damaged = [](std::string why) { return Result{std::nullopt, std::move(why)}; };
    if (packed.size() < kHeaderSize + 8 || packed.substr(0, kMagic.size()) != kMagic)
        return damaged("not a packed mesh of this version");
    std::string_view body = packed.substr(0, packed.size() - 8);
    if (word(packed.data() + body.size(), 8) != hash(body))
        return damaged("its bytes do not match its hash");
    Reader r(body.substr(kMagic.size()));
    const uint32_t flags = r.u32(), vertexCount = r.u32(), indexCount = r.u32(), reserved = r.u32();
    const uint64_t sourceSize = r.u64(), sourceHash = r.u64();
    if (flags & ~(kNormals | kUvs | kColors) || reserved != 0)
        return damaged("unknown flags in its header");
    if (indexCount % 3 != 0) return damaged("an index count that is not three per triangle");
    // Stale: no lists and no damage text.
    if (sourceSize != source.size() || sourceHash != hash(source)) return {};
    MeshLists m;
    bool ok = r.list(m.vertices, vertexCount);
    if (ok && flags & kNormals) ok = r.list(m.normals.emplace(), vertexCount);
    if (ok && flags & kUvs) ok = r.list(m.uvs.emplace(), vertexCount);
    if (ok && flags & kColors) ok = r.list(m.colors.emplace(), vertexCount);
    if (!ok) return damaged("lists that are cut short or hold a number that is not finite");
    // With 3 vertices, 3 indices and no flags the whole is 40 + 36 + 12 + 8 = 96 bytes; 4 bytes
    // more, correctly hashed, would fail here.
    if (!r.list(m.triangles, indexCount) || r.left() != 0)
        return damaged("lists that do not fill it exactly");
    for (uint32_t i : m.triangles)
        if (i >= vertexCount) return damaged("an index out of range of the vertices");
    return {std::move(m), {}};
}

}  // namespace nitro
