// Fuzzes the packed mesh reader: the bytes are read as they lie, then again with the marker,
// the source fields and the closing hash made right, so the fuzzer gets past the hash to the
// counts and lists. Whatever the reader accepts must hold together.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "scene/PackedMesh.h"

namespace {

void put64(std::string& bytes, size_t at, uint64_t v) {
    for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}

void check(const nitro::PackedMesh::Result& r) {
    if (!r.lists) return;
    const nitro::MeshLists& m = *r.lists;
    size_t n = m.vertices.size();
    if (m.triangles.size() % 3 != 0) __builtin_trap();
    for (uint32_t i : m.triangles)
        if (i >= n) __builtin_trap();
    if ((m.normals && m.normals->size() != n) || (m.uvs && m.uvs->size() != n) ||
        (m.colors && m.colors->size() != n))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using nitro::PackedMesh;
    constexpr std::string_view kSource = R"({"vertices": [], "triangles": []})";
    std::string bytes(reinterpret_cast<const char*>(data), size);
    check(PackedMesh::read(bytes, kSource));
    if (bytes.size() < PackedMesh::kHeaderSize) return 0;
    bytes.replace(0, PackedMesh::kMagic.size(), PackedMesh::kMagic);
    put64(bytes, 24, kSource.size());
    put64(bytes, 32, PackedMesh::hash(kSource));
    bytes.append(8, '\0');
    put64(bytes, bytes.size() - 8,
          PackedMesh::hash(std::string_view(bytes).substr(0, bytes.size() - 8)));
    check(PackedMesh::read(bytes, kSource));
    return 0;
}
