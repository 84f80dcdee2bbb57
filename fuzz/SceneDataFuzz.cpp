// Fuzzes the scene-data loader: the bytes are read as a data file, compiled as a scene, and
// compiled as a template and built once as its check does (the copy never goes live, so no
// behaviour runs). Every engine and racer type is registered and the shipped assets are the
// asset folder, so the templates, materials, textures, fonts and sounds the data names load
// as they do in the game. Any failure but a DataError is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "EngineTypes.h"
#include "core/Log.h"
#include "game/core/RacerGame.h"
#include "scene/DataNode.h"
#include "scene/Engine.h"
#include "scene/Prefab.h"

namespace {

nitro::Engine& engine() {
    static std::unique_ptr<nitro::Engine> e = [] {
        nitro::Log::setConsoleEnabled(false);
        nitro::registerEngineTypes();
        nitro::racerGame().registerTypes();
        return std::make_unique<nitro::Engine>(nitro::EngineOptions{.assetDir = NITRO_ASSET_DIR,
                                                                    .dataDir = "",
                                                                    .headless = true,
                                                                    .packedDir = NITRO_PACKED_DIR});
    }();
    return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nitro::AssetCache& assets = engine().assets();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        nitro::Prefab::compileScene(assets, nitro::parseDataText(text, "scenes/Fuzz.json"));
    } catch (const nitro::DataError&) {
    }
    try {
        nitro::Prefab::fromText(assets, text, "templates/Fuzz.json");
    } catch (const nitro::DataError&) {
    }
    return 0;
}
