// Damaged copies of the shipped assets: each damage must stop the game with exit 3 and one
// "error: " line that names the file at fault, never a crash. Under the sanitizers a memory
// fault fails the test at once; in the optimised build freed memory is filled with a pattern
// (as MALLOC_PERTURB_ does), so a use after free crashes instead of passing by luck.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "App.h"
#include "core/Log.h"
#include "support/TestEngine.h"

using namespace nitro;
namespace fs = std::filesystem;

namespace {

// Owns a private copy of the test assets in a temporary folder, removed with the object. The
// helpers take paths relative to the asset root, so a case can damage files freely without
// touching the originals.
class DamagedData {
  public:
    DamagedData() : dir_(test::makeTempDir("damaged")) {
        fs::copy(NITRO_TEST_ASSET_DIR, dir_ + "/assets", fs::copy_options::recursive);
    }
    ~DamagedData() { fs::remove_all(dir_); }

    std::string path(const std::string& rel) const { return dir_ + "/assets/" + rel; }
    std::string read(const std::string& rel) const {
        std::ifstream in(path(rel), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Replaces the whole file and creates missing parent folders, so it can also add a template
    // that was not shipped. The temporary stream closes at the end of the statement, so the text
    // is on disk before the run reads it.
    void write(const std::string& rel, const std::string& text) const {
        fs::create_directories(fs::path(path(rel)).parent_path());
        std::ofstream(path(rel), std::ios::binary | std::ios::trunc) << text;
    }
    // Replaces the first `from` in a shipped file; the shipped file must still hold it.
    void edit(const std::string& rel, const std::string& from, const std::string& to) const {
        std::string text = read(rel);
        auto at = text.find(from);
        // A fatal assertion returns from edit alone, with the failure recorded. Without it, a
        // fragment that is gone would pass npos to replace, which throws.
        ASSERT_NE(at, std::string::npos) << rel << " no longer holds " << from;
        write(rel, text.replace(at, from.size(), to));
    }

    // Points the game at the damaged copy through the environment and gives back the exit status.
    // The variable belongs to the whole test process, so it is removed afterwards, or later tests
    // would read a deleted folder.
    int run(const std::string& scene) const {
        setenv("NITROLANE_ASSET_DIR", (dir_ + "/assets").c_str(), 1);
        std::vector<std::string> args = {"--headless", "--frames", "2", "--data-dir",
                                         dir_ + "/data"};
        // With no scene argument the run has to take its first scene from build.json, which is
        // what the cases that damage that file need.
        if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
        int code = runApp(args);
        unsetenv("NITROLANE_ASSET_DIR");
        return code;
    }

  private:
    std::string dir_;
};

// One row of the table: how to damage a fresh copy, which scene to start, and what the error must
// say.
struct Damage {
    const char* what;
    const char* scene;  // "" for the build's first scene
    std::function<void(const DamagedData&)> apply;
    std::vector<std::string> says;  // the error line holds each of these
};

const std::string kSplash = "scenes/Splash.json";
const std::string kServices = "templates/services/TemplateServices.json";
const std::string kServicesEntry =
    R"({"name": "TemplateServices", "template": "templates/services/TemplateServices.json"})";

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

}  // namespace

TEST(DamagedDataTest, EveryDamageStopsWithExit3AndNamesTheFile) {
    // glibc fills freed memory with this byte and newly allocated memory with its complement: 85
    // is 0x55, so new blocks hold 0xAA. The setting stays on for the rest of the process.
    mallopt(M_PERTURB, 85);
    // Paths such as /objects/8/... count from 0. Neighbouring cases can fail at different stages:
    // -6e300 fits a double but not a float, so it is refused as a field value with its path, while
    // 1e999 overflows even a double and is refused by the JSON parser.
    const Damage damages[] = {
        {"a wrong field type in an override",
         "Splash",
         [](auto& d) {
             // Keeps the template reference and adds an override with a number as leaderboardName.
             // The override stands in the scene, so the error must name the scene and not the
             // template.
             d.edit(
                 kSplash, kServicesEntry,
                 R"({"name": "TemplateServices", "template": "templates/services/TemplateServices.json",
                        "ScoreReporter": {"leaderboardName": 5}})");
         },
         {kSplash, "/objects/8/ScoreReporter/leaderboardName"}},
        {"a bad mesh in a template with children",
         "MainMenu",
         [](auto& d) {
             // Here the fault lies inside a template that MainMenu uses, so the error must name
             // the template's file.
             d.edit("templates/menus/CoinBalance.json", "builtin:quad", "builtin:blob");
         },
         {"templates/menus/CoinBalance.json", "builtin:blob"}},
        {"a bad mesh description",
         "Splash",
         [](auto& d) { d.edit(kSplash, R"("builtin:quad")", R"({"vertices": "many"})"); },
         {kSplash, "/objects/1/components/0/mesh"}},
        {"a bad mesh file that the build packed as it was",
         "highWayGameplay",
         [](auto& d) {
             // Puts one extra triangle at the front of the list. Three numbers keep the list in
             // groups of three, and the bad index becomes element 0, as the expected /triangles/0
             // says.
             d.edit("templates/props/meshes/road/HighwayDecorA0.json", R"("triangles": [)",
                    R"("triangles": [99999999, 0, 0, )");
         },
         {"templates/props/meshes/road/HighwayDecorA0.json", "/triangles/0", "index out of range"}},
        {"a bad material description",
         "Splash",
         [](auto& d) { d.write("materials/ui/cover.json", R"({"shader": 5})"); },
         {"materials/ui/cover.json", "/shader"}},
        {"a missing material",
         "Splash",
         [](auto& d) { fs::remove(d.path("materials/ui/cover.json")); },
         {kSplash, "materials/ui/cover.json"}},
        {"a bad texture description",
         "Splash",
         [](auto& d) { d.edit("materials/ui/cover.json", "[4, 256]", "[4, -256]"); },
         {"materials/ui/cover.json", "/texture/size"}},
        {"a bad sound description",
         "Splash",
         [](auto& d) { d.write("sounds/click.json", R"({"layers": 5})"); },
         {"sounds/click.json", "/layers"}},
        {"a missing sound",
         "Splash",
         [](auto& d) { fs::remove(d.path("sounds/click.json")); },
         {kServices, "/button/clip", "sounds/click"}},
        {"a number beyond a float",
         "Splash",
         [](auto& d) { d.edit(kSplash, "[0, 0, -6]", "[0, 0, -6e300]"); },
         {kSplash, "/objects/0/position/2", "too large"}},
        {"a layer number far out of range",
         "Splash",
         [](auto& d) { d.edit(kSplash, R"("layer": "UI")", R"("layer": 1e300)"); },
         {kSplash, "/objects/1/layer", "layers are 0 to 31"}},
        {"a truncated font",
         "Splash",
         [](auto& d) { fs::resize_file(d.path("fonts/DejaVuSans-Bold.ttf"), 3000); },
         {"fonts/DejaVuSans-Bold.ttf", "damaged font"}},
        {"nesting 100000 deep",
         "Splash",
         [](auto& d) { d.write(kSplash, std::string(100000, '[') + std::string(100000, ']')); },
         {kSplash, "nested deeper than 100 levels"}},
        {"a number too large for JSON",
         "Splash",
         [](auto& d) { d.edit(kSplash, R"("farClipPlane": 20)", R"("farClipPlane": 1e999)"); },
         {kSplash, "number overflow parsing '1e999'"}},
        {"a far clip plane of 0",
         "Splash",
         [](auto& d) { d.edit(kSplash, R"("farClipPlane": 20)", R"("farClipPlane": 0)"); },
         {kSplash, "/objects/0/components/0/farClipPlane", "at least 0.01"}},
        {"a negative far clip plane",
         "Splash",
         [](auto& d) { d.edit(kSplash, R"("farClipPlane": 20)", R"("farClipPlane": -5)"); },
         {kSplash, "farClipPlane is at least 0.01, found -5"}},
        {"no build.json",
         "",
         [](auto& d) { fs::remove(d.path("build.json")); },
         {"build.json: missing from the asset folder"}},
        {"an unknown key in build.json",
         "",
         [](auto& d) { d.edit("build.json", R"("scenes")", R"("scenez": [], "scenes")"); },
         {"build.json: /scenez: unknown key \"scenez\""}},
        {"a template cycle A -> B -> A",
         "Splash",
         [](auto& d) {
             // Makes B the first child of the services template, while B, written next, includes
             // the services template again. The error must show the whole chain, starting and
             // ending with the same file.
             d.edit(kServices, R"("children": [)",
                    R"("children": [{"template": "templates/services/B.json"}, )");
             d.write(
                 "templates/services/B.json",
                 R"({"name": "B", "children": [{"template": "templates/services/TemplateServices.json"}]})");
         },
         {"templates/services/B.json",
          kServices + " -> templates/services/B.json -> " + kServices}},
        {"a template that includes itself",
         "Splash",
         [](auto& d) {
             // The shortest cycle: the chain holds the same file twice, with nothing between.
             d.edit(kServices, R"("children": [)",
                    R"("children": [{"template": ")" + kServices + R"("}, )");
         },
         {kServices, kServices + " -> " + kServices}},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // A new copy for each case keeps damages from adding up and lets edit find the shipped
        // text again.
        DamagedData d;
        damage.apply(d);
        LogCapture log;
        EXPECT_EQ(d.run(damage.scene), 3);
        int errors = 0;
        for (const std::string& line : log.lines()) {
            // rfind with position 0 matches only at the start of the line, so other log lines that
            // merely mention an error are not counted.
            if (line.rfind("error: ", 0) != 0) continue;
            ++errors;
            for (const std::string& s : damage.says)
                EXPECT_NE(line.find(s), std::string::npos) << line << "\n  lacks: " << s;
        }
        // One damage must give one error: this catches a silent stop as well as follow-up errors,
        // and prints the whole log on failure.
        EXPECT_EQ(errors, 1) << joined(log.lines());
    }
}
