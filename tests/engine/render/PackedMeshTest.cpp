// The build's packed meshes: every mesh description of the assets has a current twin that
// loads to the very mesh its JSON gives; a damaged twin is reported by name and the JSON is
// read instead; a twin of other bytes (an edited or damaged copy of the assets) is passed over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "core/Log.h"
#include "render/MeshFilter.h"
#include "render/RenderModule.h"
#include "scene/Asset.h"
#include "scene/DataNode.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Mesh.h"
#include "scene/PackedMesh.h"
#include "support/TestEngine.h"

using namespace nitro;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact, which the hash needs. A file that cannot be opened gives an
// empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The temporary stream closes at the end of the statement, so the bytes are written out before a
// following load reads them.
void writeFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Relative paths of the asset folder's mesh description files.
std::vector<std::string> meshDescriptions() {
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(NITRO_TEST_ASSET_DIR)) {
        if (e.path().extension() != ".json") continue;
        std::string rel = fs::relative(e.path(), NITRO_TEST_ASSET_DIR).string();
        auto doc = parseDataText(readFile(e.path()), rel);
        // A mesh description is known by its top-level "vertices" key, not by its folder or name.
        if (doc->root.isObject() && doc->root.find("vertices")) out.push_back(rel);
    }
    return out;
}

std::shared_ptr<Mesh> load(const std::string& assets, const std::string& packed,
                           const std::string& rel) {
    // A new cache for each call, so a file changed between two calls is read again. An empty
    // packed folder leaves only the JSON to read.
    AssetCache cache(assets, packed);
    return cache.load<Mesh>(rel);
}

// Compares the floats byte for byte, stricter than ==: 0.0 and -0.0 count as different. An empty
// list is fine, as v[0] inside sizeof is not evaluated.
void expectSame(const Mesh& a, const Mesh& b) {
    auto bytes = [](const auto& v) {
        return std::string(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(v[0]));
    };
    EXPECT_EQ(bytes(a.vertices()), bytes(b.vertices()));
    EXPECT_EQ(bytes(a.normals()), bytes(b.normals()));
    EXPECT_EQ(bytes(a.uvs()), bytes(b.uvs()));
    EXPECT_EQ(bytes(a.colors()), bytes(b.colors()));
    EXPECT_EQ(a.triangles(), b.triangles());
}

// Lowest byte first: 0x0102 is stored as 02 01 and six zero bytes.
void put64(std::string& bytes, size_t at, uint64_t v) {
    for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}

// Sets the closing hash right again after an edit, as a damage that passes it would.
std::string rehashed(std::string bytes) {
    // The last 8 bytes hold the hash of everything before them. Without setting it again, an edit
    // would be stopped at the hash and the later checks would not be reached.
    put64(bytes, bytes.size() - 8,
          PackedMesh::hash(std::string_view(bytes).substr(0, bytes.size() - 8)));
    return bytes;
}

class PackedMeshes : public ::testing::Test {
  protected:
    void SetUp() override {
        registerRenderTypes();
        dir = test::makeTempDir("packed-mesh");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

const std::string kMesh = "templates/props/meshes/pickups/Halo.json";
const std::string kTwin = "templates/props/meshes/pickups/Halo.mesh";

}  // namespace

TEST_F(PackedMeshes, EveryMeshDescriptionHasACurrentTwinThatLoadsAlike) {
    std::vector<std::string> meshes = meshDescriptions();
    // A wrong or empty asset folder would make the loop below pass without testing anything.
    ASSERT_GT(meshes.size(), 100u);
    LogCapture log;
    for (const std::string& rel : meshes) {
        SCOPED_TRACE(rel);
        std::string twin = AssetCache("", NITRO_TEST_PACKED_DIR).packedPath(rel, ".mesh");
        // Takes the description's bytes along with the twin's, as a twin counts only for the exact
        // JSON it was packed from.
        PackedMesh::Result r =
            PackedMesh::read(readFile(twin), readFile(fs::path(NITRO_TEST_ASSET_DIR) / rel));
        ASSERT_TRUE(r.lists) << "no current twin at " << twin << " " << r.damage;
        expectSame(*load(NITRO_TEST_ASSET_DIR, NITRO_TEST_PACKED_DIR, rel),
                   *load(NITRO_TEST_ASSET_DIR, "", rel));
    }
    // A load that fell back to the JSON because of damage would have logged a warning. front() is
    // evaluated only when the check fails, so it is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(PackedMeshes, ADamagedTwinIsReportedByNameAndTheJsonRead) {
    const std::string good = readFile(fs::path(NITRO_TEST_PACKED_DIR) / kTwin);
    ASSERT_FALSE(good.empty());
    const size_t listsAt = PackedMesh::kHeaderSize;
    // A way to spoil the twin and a part of the reason expected in the warning. It is a
    // std::function because some of the lambdas capture listsAt, which a plain function pointer
    // cannot hold.
    struct Damage {
        const char* what;
        std::function<std::string(const std::string&)> apply;
        const char* says;
    };
    // Cases without rehashed stop at the hash or at the opening bytes; the others carry a correct
    // hash and must be caught by the check of the contents. In the last case the new hash covers
    // the final 8 of the 16 added zeros, so the old hash and 8 zeros are left over.
    const Damage damages[] = {
        {"cut short", [](const std::string& b) { return b.substr(0, b.size() / 2); }, "hash"},
        {"cut to a few bytes", [](const std::string& b) { return b.substr(0, 12); },
         "not a packed mesh"},
        {"a byte changed in the lists",
         [&](std::string b) {
             // Flipping one bit with xor changes the byte whatever its value was.
             return b.replace(listsAt + 5, 1, 1, static_cast<char>(b.at(listsAt + 5) ^ 0x40));
         },
         "hash"},
        {"another version", [](const std::string& b) { return rehashed("NLMESH99" + b.substr(8)); },
         "not a packed mesh"},
        {"an index out of range",
         [](std::string b) {
             // The 4 bytes before the closing 8-byte hash are the last triangle index; 1 << 30 is
             // far beyond the vertex count.
             const uint32_t big = 1u << 30;
             return rehashed(b.replace(b.size() - 12, 4, reinterpret_cast<const char*>(&big), 4));
         },
         "index out of range"},
        {"a number that is not finite",
         [&](std::string b) {
             // Replaces the first float of the lists, directly behind the header.
             const float nan = std::numeric_limits<float>::quiet_NaN();
             return rehashed(b.replace(listsAt, 4, reinterpret_cast<const char*>(&nan), 4));
         },
         "not finite"},
        {"more vertices than it holds",
         [](std::string b) { return rehashed(b.replace(12, 2, "\xff\xff")); }, "cut short"},
        {"bytes left over",
         [](const std::string& b) { return rehashed(b + std::string(16, '\0')); },
         "fill it exactly"},
    };
    auto json = load(NITRO_TEST_ASSET_DIR, "", kMesh);
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        writeFile(fs::path(dir) / kTwin, d.apply(good));
        LogCapture log;
        expectSame(*load(NITRO_TEST_ASSET_DIR, dir, kMesh), *json);
        // Has to stop the test on failure, because the next line reads the first entry.
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0];
        // rfind with position 0 matches only at the very start, so a result of 0 means the line
        // begins with this text.
        EXPECT_EQ(line.rfind("warning: packed mesh \"" + (fs::path(dir) / kTwin).string() +
                                 "\" is damaged (",
                             0),
                  0u)
            << line;
        EXPECT_NE(line.find(d.says), std::string::npos) << line;
        EXPECT_NE(line.find("reading " + kMesh + " instead"), std::string::npos) << line;
    }
}

TEST_F(PackedMeshes, ASceneReadsItsTwinsAheadAndADamagedOneIsReportedAsItLoads) {
    const std::string assets = dir + "/assets", packed = dir + "/packed";
    writeFile(fs::path(assets) / kMesh, readFile(fs::path(NITRO_TEST_ASSET_DIR) / kMesh));
    writeFile(fs::path(assets) / "scenes/S.json",
              R"({"objects": [{"name": "Halo", "components": [{"type": "MeshFilter", "mesh": ")" +
                  kMesh + R"("}]}]})");
    auto json = load(NITRO_TEST_ASSET_DIR, "", kMesh);
    const std::string good = readFile(fs::path(NITRO_TEST_PACKED_DIR) / kTwin);
    // Each round starts a new engine, so the mesh loaded from the sound twin cannot hide the
    // damaged one.
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "sound");
        writeFile(fs::path(packed) / kTwin, damaged ? "a damaged twin" : good);
        test::TestEngine t{{.assetDir = assets, .packedDir = packed, .install = [](Engine&) {
                                registerRenderTypes();
                            }}};
        LogCapture log;
        t.engine().loadSceneNow("S");
        expectSame(*GameObject::find("Halo")->getComponent<MeshFilter>()->sharedMesh(), *json);
        // The damaged twin is reported once, even though it is read ahead of the load, and the
        // mesh above is still right because the JSON replaces it.
        EXPECT_EQ(log.count("warning: packed mesh"), damaged ? 1 : 0);
    }
}

TEST_F(PackedMeshes, ATwinOfOtherBytesIsPassedOverAndTheJsonRulesWithItsErrors) {
    const std::string source = readFile(fs::path(NITRO_TEST_ASSET_DIR) / kMesh);
    const std::string assets = dir + "/assets";
    LogCapture log;
    // An edit the build has not packed yet shows at once.
    std::string edited = source;
    // Steps past the "[[" that opens the vertex list to the first number, which is replaced up to
    // its comma: "[[1.5, 2" would become "[[5e1, 2", an x of 50.
    size_t from = edited.find("[[", edited.find("\"vertices\"")) + 2;
    edited.replace(from, edited.find(',', from) - from, "5e1");
    writeFile(fs::path(assets) / kMesh, edited);
    auto mesh = load(assets, NITRO_TEST_PACKED_DIR, kMesh);
    ASSERT_FALSE(mesh->vertices().empty());
    EXPECT_EQ(mesh->vertices()[0].x, 50.0f);
    // A twin that belongs to other bytes is not damage, so no warning is due.
    EXPECT_TRUE(log.lines().empty());
    // A damaged description is the description's error, twin or not.
    writeFile(fs::path(assets) / kMesh, source.substr(0, source.size() / 2));
    try {
        load(assets, NITRO_TEST_PACKED_DIR, kMesh);
        ADD_FAILURE() << "a cut-off description loaded";
    } catch (const DataError& e) {
        // The error carries the description's relative path, not the twin's, though an undamaged
        // twin is at hand.
        EXPECT_EQ(e.file(), kMesh);
        EXPECT_NE(std::string(e.what()).find("invalid JSON"), std::string::npos) << e.what();
    }
    // So is a missing one.
    fs::remove(fs::path(assets) / kMesh);
    // A twin does not stand in for a description that is gone.
    EXPECT_THROW(load(assets, NITRO_TEST_PACKED_DIR, kMesh), DataError);
}
