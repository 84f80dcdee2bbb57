/*
 * Turns paths, names and inline descriptions into meshes, textures, sprites, materials, shaders,
 * fonts and text assets, with one loader per type registered in the asset cache. Loaders that
 * accept inline descriptions work in two passes: a call with an inline node goes to sharedInline,
 * which makes a name from the node's place and asks the cache for it, and the load under that name
 * arrives with `where` as the description itself. Sprites and materials go back to the cache for
 * their textures, so loads nest. Bad data fails at the node concerned, while missing pictures and
 * fonts have fallbacks.
 */
#include "render/RenderAssets.h"

#include <filesystem>
#include <stdexcept>

#include "core/FileBytes.h"
#include "core/Log.h"
#include "core/WorkerJobs.h"
#include "render/AssetData.h"
#include "render/Font.h"
#include "render/Material.h"
#include "render/ProceduralTexture.h"
#include "render/Shader.h"
#include "render/Sprite.h"
#include "render/TextAsset.h"
#include "render/Texture.h"
#include "scene/Asset.h"
#include "scene/DataNode.h"
#include "scene/DataPrefetch.h"
#include "scene/Mesh.h"
#include "scene/PackedMesh.h"

namespace nitro {

namespace ad = assetdata;

namespace {

// The size test refuses a bare ".json" with no name in front of it. The ending is matched by case,
// so "A.JSON" does not count as a description.
bool isJson(const std::string& path) { return path.size() > 5 && path.ends_with(".json"); }

// An inline description is an asset of the file it is written in: every object built from
// that spot (each copy of a template) shares one asset, as with assets named by path, so
// equal draws still batch and nothing is generated twice. The cache keeps it under a name
// made from the file and the JSON path.
constexpr std::string_view kInlinePrefix = "inline:";

// The first pass for an inline node. The type is part of the lookup, so one spot read as two asset
// types gives two assets.
template <class T>
std::shared_ptr<Asset> sharedInline(AssetCache& cache, const DataNode& node) {
    // The name is made in a buffer kept for it, so finding the asset again (every further copy
    // of a template) allocates nothing; a load gets its own copy, as loads may nest.
    thread_local std::string name;
    // The name is prefix, file, '#' and JSON path: a node at path "mesh" of "a.json" becomes
    // "inline:a.json#mesh". The buffer still holds the last name used on this thread, so it has to
    // start with assign, not an append.
    name.assign(kInlinePrefix);
    name += node.file();
    name += '#';
    name += node.path();
    if (std::shared_ptr<Asset> found = cache.find(typeid(T), name)) return found;
    return cache.load(typeid(T), std::string(name), node);
}

// Marks the second pass: a path with this prefix was made by sharedInline and names no file, so
// the loader must read `where` as the description.
bool isInlineKey(const std::string& path) { return path.starts_with(kInlinePrefix); }

// Parses a description file, or fails at `where` (the field that named it) if there is none.
std::shared_ptr<const DataDocument> readDescription(AssetCache& cache, const std::string& path,
                                                    const DataNode& where) {
    // Existence is tested before loading so that a missing file is reported at the field that
    // named it, by its short path.
    std::string full = cache.fullPath(path);
    if (!std::filesystem::exists(full)) ad::fail(where, "no file \"" + path + "\"");
    return loadDataFile(full, path);
}

// ---- meshes ----

// The mesh of a description's lists, alike whether they come from JSON text or packed.
std::shared_ptr<Mesh> meshFromLists(MeshLists&& l) {
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices(std::move(l.vertices));
    mesh->setTriangles(std::move(l.triangles));
    if (l.uvs) mesh->setUvs(std::move(*l.uvs));
    if (l.colors) mesh->setColors(std::move(*l.colors));
    if (l.normals) {
        // Normals may be given at any length; the mesh receives them normalized.
        for (Vec3& n : *l.normals) n = n.normalized();
        mesh->setNormals(std::move(*l.normals));
    } else {
        // Computed from the vertices and triangles, so both must be set before this point.
        mesh->recalculateNormals();
    }
    return mesh;
}

// Reads either "builtin" alone or the explicit lists; the two forms cannot be mixed. The list
// checks are made here because meshFromLists makes none: triangles come in threes, indices stay
// within the vertices, and each optional list has one entry per vertex.
std::shared_ptr<Mesh> meshFromDescription(const DataNode& d) {
    if (const DataNode* b = d.find("builtin")) {
        ad::onlyKeys(d, {"builtin"});
        auto m = Mesh::builtin(ad::string(*b));
        if (!m)
            ad::fail(*b, "unknown built-in mesh \"" + b->asString() +
                             "\" (box, sphere, cylinder, plane, quad)");
        return m;
    }
    ad::onlyKeys(d, {"vertices", "triangles", "normals", "uvs", "colors"});
    const DataNode* verts = d.find("vertices");
    const DataNode* tris = d.find("triangles");
    if (!verts || !tris) ad::fail(d, "a mesh needs \"vertices\" and \"triangles\"");
    if (!verts->isArray()) ad::fail(*verts, "expected a list of [x, y, z]");
    // Seven indices fail, as 7 % 3 is 1. An empty list passes, as 0 % 3 is 0.
    if (!tris->isArray() || tris->size() % 3 != 0)
        ad::fail(*tris, "expected a list of indices, three per triangle");
    MeshLists l;
    l.vertices.reserve(verts->size());
    for (auto& item : verts->items()) l.vertices.push_back(ad::vec3(item));
    l.triangles.reserve(tris->size());
    for (auto& item : tris->items()) {
        int i = ad::integer(item);
        // With 4 vertices the valid indices are 0 to 3. The test needs the vertices already read,
        // so that loop has to stay above this one.
        if (i < 0 || static_cast<size_t>(i) >= l.vertices.size())
            ad::fail(item, "index out of range of the vertices");
        l.triangles.push_back(static_cast<uint32_t>(i));
    }
    // One entry per vertex, each read by `read`.
    auto perVertex = [&](const char* key, auto& out, auto read) {
        const DataNode* list = d.find(key);
        // An absent key leaves the optional empty, which is how meshFromLists knows to compute the
        // normals and to skip uvs and colours.
        if (!list) return;
        if (!list->isArray() || list->size() != l.vertices.size())
            ad::fail(*list, "expected one entry per vertex");
        out.emplace().reserve(list->size());
        for (auto& item : list->items()) out->push_back(read(item));
    };
    perVertex("uvs", l.uvs, ad::vec2);
    perVertex("colors", l.colors, ad::color);
    perVertex("normals", l.normals, ad::vec3);
    return meshFromLists(std::move(l));
}

// What reading a mesh description and its packed twin gave; safe on any thread, so a scene's
// compile reads them ahead on workers (scene/DataPrefetch.h).
struct MeshFiles {
    bool found = false;          // the description could be read
    std::shared_ptr<Mesh> mesh;  // from a twin that is sound and made from these bytes
    std::string source, damage;  // otherwise: the description, and what is wrong with the twin
};

// Works from plain paths and hands trouble back in the result, as it has no DataNode to fail at;
// meshFromFile turns that result into an error or a warning.
MeshFiles readMeshFiles(const std::string& full, const std::string& packedPath) {
    MeshFiles out;
    std::optional<std::string> source = readFileBytes(full);
    if (!source) return out;
    out.found = true;
    // A twin that cannot be read counts as empty bytes. The source goes along because a twin is
    // only good for the exact bytes it was made from.
    PackedMesh::Result packed = PackedMesh::read(readFileBytes(packedPath).value_or(""), *source);
    if (packed.lists) {
        out.mesh = meshFromLists(std::move(*packed.lists));
    } else {
        // Kept so that meshFromFile can parse these bytes without reading the file again. The move
        // has to come after PackedMesh::read has used them.
        out.source = std::move(*source);
        out.damage = std::move(packed.damage);
    }
    return out;
}

// A mesh description file, from its packed twin when the build made one from these very
// bytes. A damaged twin is reported and passed over: the description is the source.
std::shared_ptr<Mesh> meshFromFile(AssetCache& cache, const std::string& path,
                                   const DataNode& where) {
    std::string full = cache.fullPath(path);
    std::string packedPath = cache.packedPath(path, ".mesh");
    std::error_code ec;
    // The error_code form does not throw, so a twin path that cannot be examined counts as no twin
    // and the description is parsed directly.
    if (packedPath.empty() || !std::filesystem::is_regular_file(packedPath, ec))
        return meshFromDescription(readDescription(cache, path, where)->root);
    // Takes the result of a read made ahead on a worker if there is one; otherwise the same
    // function runs here, so both ways give the same kind of result.
    auto files = DataPrefetch::takeTwinRead<MeshFiles>(full, path);
    if (!files) files = std::make_shared<const MeshFiles>(readMeshFiles(full, packedPath));
    if (!files->found) ad::fail(where, "no file \"" + path + "\"");
    if (files->mesh) return files->mesh;
    // A twin can be passed over with no damage text; the description is then read without a
    // warning.
    if (!files->damage.empty())
        Log::warning("packed mesh \"" + packedPath + "\" is damaged (" + files->damage +
                     "); reading " + path + " instead");
    return meshFromDescription(parseDataText(files->source, path)->root);
}

// The forms are tried in order: inline node, inline name, built-in name, then .json file. Anything
// else is an error.
std::shared_ptr<Asset> loadMesh(AssetCache& cache, const std::string& path,
                                const DataNode* inlineNode, const DataNode& where) {
    if (inlineNode) return sharedInline<Mesh>(cache, *inlineNode);
    if (isInlineKey(path)) return meshFromDescription(where);
    if (path.starts_with("builtin:")) {
        // 8 is the length of "builtin:", so "builtin:box" asks for "box".
        auto m = Mesh::builtin(path.substr(8));
        if (!m)
            ad::fail(where,
                     "unknown built-in mesh \"" + path + "\" (box, sphere, cylinder, plane, quad)");
        return m;
    }
    if (!isJson(path)) ad::fail(where, "a mesh is \"builtin:NAME\" or a .json description");
    return meshFromFile(cache, path, where);
}

// ---- textures ----

std::shared_ptr<Texture> loadPicture(AssetCache& cache, const std::string& path) {
    const std::string full = cache.fullPath(path);
    // A picture whose header reads is decoded on a worker while loading goes on; one that is
    // missing or is no picture falls back to white here and now.
    if (auto bytes = readFileBytes(full)) {
        // The decode may still be running after this function has returned. The lambda's copy of
        // `data` keeps alive the string that `begin` points into.
        auto data = std::make_shared<const std::string>(std::move(*bytes));
        const auto* begin = reinterpret_cast<const uint8_t*>(data->data());
        int w = 0, h = 0;
        // The header alone gives the width and height, so the texture can be created at its right
        // size before its pixels are decoded.
        if (Image::readSize(begin, data->size(), &w, &h)) {
            auto decode = [data, begin] {
                std::string error;
                Image img = Image::loadMemory(begin, data->size(), &error);
                // A picture with a readable header but a bad body fails inside the job, as an
                // exception with the decoder's message. The white fallback below does not cover
                // that case.
                if (img.empty()) throw std::runtime_error(error);
                return img;
            };
            return std::make_shared<Texture>(w, h, WorkerJobs::run<Image>(decode), path);
        }
    }
    std::string error;
    // Reached when the bytes cannot be read or the header gives no size. This attempt also
    // supplies the message for the warning.
    Image img = Image::loadFile(full, &error);
    if (img.empty()) {
        Texture::warnUnreadable(path, error);
        return std::make_shared<Texture>(2, 2, Color::white());
    }
    return std::make_shared<Texture>(std::move(img));
}

// With "file" the description is a picture plus its sampling, and procedural keys are refused;
// without it the whole node goes to makeProceduralTexture.
std::shared_ptr<Texture> textureFromDescription(AssetCache& cache, const DataNode& d) {
    if (const DataNode* file = d.find("file")) {
        ad::onlyKeys(d, {"file", "filter", "wrap"});
        // Its own copy of the picture, so its sampling does not change other users of the file.
        auto tex = loadPicture(cache, ad::string(*file));
        applyTextureSampling(*tex, d);
        return tex;
    }
    return makeProceduralTexture(d);
}

std::shared_ptr<Asset> loadTexture(AssetCache& cache, const std::string& path,
                                   const DataNode* inlineNode, const DataNode& where) {
    if (inlineNode) return sharedInline<Texture>(cache, *inlineNode);
    if (isInlineKey(path)) return textureFromDescription(cache, where);
    // The document is a temporary that lives until textureFromDescription returns, so nothing may
    // hold on to a reference to its nodes after that.
    if (isJson(path))
        return textureFromDescription(cache, readDescription(cache, path, where)->root);
    return loadPicture(cache, path);
}

// A string is a path and gives the texture the cache shares under it; any other node is taken as
// an inline description.
std::shared_ptr<Texture> textureField(AssetCache& cache, const DataNode& n) {
    if (n.isString()) return cache.load<Texture>(n.asString(), n);
    return std::dynamic_pointer_cast<Texture>(cache.loadInline(typeid(Texture), n));
}

// ---- sprites ----

std::shared_ptr<Sprite> spriteFromDescription(AssetCache& cache, const DataNode& d) {
    ad::onlyKeys(d, {"texture", "rect", "pivot", "pixelsPerUnit"});
    const DataNode* t = d.find("texture");
    if (!t) ad::fail(d, "a sprite needs a \"texture\"");
    auto tex = textureField(cache, *t);
    Vec4 rect = d.find("rect") ? ad::vec4(*d.find("rect")) : Vec4{};
    Vec2 pivot = d.find("pivot") ? ad::vec2(*d.find("pivot")) : Vec2{0.5f, 0.5f};
    float ppu = d.find("pixelsPerUnit") ? ad::number(*d.find("pixelsPerUnit")) : 100.0f;
    // The default is 100, so only a value written in the data can fail here and the lookup for the
    // error always finds its node.
    if (ppu <= 0) ad::fail(*d.find("pixelsPerUnit"), "pixelsPerUnit must be above 0");
    return std::make_shared<Sprite>(tex, rect, pivot, ppu);
}

std::shared_ptr<Asset> loadSprite(AssetCache& cache, const std::string& path,
                                  const DataNode* inlineNode, const DataNode& where) {
    if (inlineNode) return sharedInline<Sprite>(cache, *inlineNode);
    if (isInlineKey(path)) return spriteFromDescription(cache, where);
    if (isJson(path))
        return spriteFromDescription(cache, readDescription(cache, path, where)->root);
    // The texture comes from the cache, so a sprite and a material naming the same picture path
    // share one texture.
    return std::make_shared<Sprite>(cache.load<Texture>(path, where));
}

// ---- materials ----

std::shared_ptr<Shader> shaderByName(const DataNode& n) {
    auto s = Shader::find(ad::string(n));
    if (!s) {
        // The separator is added only once the list has a name in it, giving "A, B, C".
        std::string list;
        for (auto& name : Shader::names()) list += (list.empty() ? "" : ", ") + name;
        ad::fail(n, "unknown shader \"" + n.asString() + "\" (one of: " + list + ")");
    }
    return s;
}

// Optional fields that are absent leave what the constructor set, apart from the name. The single
// fields are applied before the "colors", "floats" and "textures" maps, so the maps have the last
// word where both reach the same property.
std::shared_ptr<Material> materialFromDescription(AssetCache& cache, const DataNode& d,
                                                  const std::string& name) {
    ad::onlyKeys(d, {"name", "shader", "color", "texture", "textureScale", "textureOffset",
                     "colors", "floats", "textures", "renderQueue"});
    auto m = std::make_shared<Material>(d.find("shader") ? shaderByName(*d.find("shader"))
                                                         : Shader::standard());
    m->setName(d.find("name") ? ad::string(*d.find("name")) : name);
    if (const DataNode* c = d.find("color")) m->setColor(ad::color(*c));
    if (const DataNode* t = d.find("texture")) m->setMainTexture(textureField(cache, *t));
    if (const DataNode* s = d.find("textureScale")) m->setMainTextureScale(ad::vec2(*s));
    if (const DataNode* o = d.find("textureOffset")) m->setMainTextureOffset(ad::vec2(*o));
    if (const DataNode* colors = d.find("colors")) {
        if (!colors->isObject()) ad::fail(*colors, "expected {\"_Name\": colour, ...}");
        for (auto& [k, v] : colors->members()) m->setColor(k, ad::color(v));
    }
    if (const DataNode* floats = d.find("floats")) {
        if (!floats->isObject()) ad::fail(*floats, "expected {\"_Name\": number, ...}");
        for (auto& [k, v] : floats->members()) m->setFloat(k, ad::number(v));
    }
    if (const DataNode* textures = d.find("textures")) {
        if (!textures->isObject())
            ad::fail(*textures, "expected {\"_Name\": {\"texture\": ..., ...}, ...}");
        // Each part of an entry is optional: one with only "scale" changes the scale and sets no
        // texture.
        for (auto& [k, v] : textures->members()) {
            ad::onlyKeys(v, {"texture", "scale", "offset"});
            if (const DataNode* t = v.find("texture")) m->setTexture(k, textureField(cache, *t));
            if (const DataNode* s = v.find("scale")) m->setTextureScale(k, ad::vec2(*s));
            if (const DataNode* o = v.find("offset")) m->setTextureOffset(k, ad::vec2(*o));
        }
    }
    if (const DataNode* q = d.find("renderQueue")) m->setRenderQueue(ad::integer(*q));
    return m;
}

std::shared_ptr<Asset> loadMaterial(AssetCache& cache, const std::string& path,
                                    const DataNode* inlineNode, const DataNode& where) {
    if (inlineNode) return sharedInline<Material>(cache, *inlineNode);
    if (isInlineKey(path)) return materialFromDescription(cache, where, "");
    if (!isJson(path)) ad::fail(where, "a material is a .json file or an inline description");
    auto doc = readDescription(cache, path, where);
    // The file's stem is the name used when the description has none: "materials/wood.json" gives
    // "wood". An inline material without a name gets an empty one.
    return materialFromDescription(cache, doc->root, std::filesystem::path(path).stem().string());
}

// ---- shaders, fonts, text ----

std::shared_ptr<Asset> loadShader(AssetCache&, const std::string& path, const DataNode* inlineNode,
                                  const DataNode& where) {
    if (inlineNode) ad::fail(*inlineNode, "a shader is named, not described");
    // Here the path is the shader's registered name, not a file, so the cache is not needed.
    auto s = Shader::find(path);
    if (!s) {
        std::string list;
        for (auto& name : Shader::names()) list += (list.empty() ? "" : ", ") + name;
        ad::fail(where, "unknown shader \"" + path + "\" (one of: " + list + ")");
    }
    return s;
}

std::shared_ptr<Asset> loadFont(AssetCache& cache, const std::string& path,
                                const DataNode* inlineNode, const DataNode& where) {
    if (inlineNode) ad::fail(*inlineNode, "a font is named by its path");
    std::string error;
    std::string full = cache.fullPath(path);
    // Bundled fonts are tried first, then the file itself. `error` is filled by the second attempt
    // and serves both the exception and the warning below.
    if (auto f = Font::bundledFrom(full)) return f;
    if (auto f = Font::fromFile(full, &error)) return f;
    // A font that is there but damaged is bad data; one that is missing falls back.
    if (std::filesystem::exists(full)) throw DataError(path, "", error);
    Log::warning("font \"" + path + "\" cannot be read (" + error + "); using the default font");
    auto f = Font::defaultFont();
    // A missing font is an error only when there is no default font to stand in for it.
    if (!f) ad::fail(where, "no font \"" + path + "\" and no default font");
    return f;
}

std::shared_ptr<Asset> loadText(AssetCache& cache, const std::string& path,
                                const DataNode* inlineNode, const DataNode& where) {
    if (inlineNode) ad::fail(*inlineNode, "a text asset is named by its path");
    std::optional<std::string> text = readFileBytes(cache.fullPath(path));
    // Tests whether the read succeeded, not whether there is any text, so empty contents still
    // make an asset.
    if (!text) ad::fail(where, "no file \"" + path + "\"");
    return std::make_shared<TextAsset>(std::move(*text));
}

}  // namespace

// Registers each loader under the asset type it makes. The ".mesh" suffix must match the one
// meshFromFile passes to packedPath, and the hook's result must stay the MeshFiles that
// meshFromFile takes.
void registerRenderAssetLoaders() {
    AssetCache::registerLoader<Mesh>(loadMesh);
    AssetCache::registerLoader<Texture>(loadTexture);
    AssetCache::registerLoader<Sprite>(loadSprite);
    AssetCache::registerLoader<Material>(loadMaterial);
    AssetCache::registerLoader<Shader>(loadShader);
    AssetCache::registerLoader<Font>(loadFont);
    AssetCache::registerLoader<TextAsset>(loadText);
    DataPrefetch::readTwinsWith(".mesh", [](const std::string& full, const std::string& packed) {
        return std::make_shared<const MeshFiles>(readMeshFiles(full, packed));
    });
}

}  // namespace nitro
