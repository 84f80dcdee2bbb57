// Every scene the game ships loads from its data and runs a few seconds without an error: a
// mistake in any scene, template, material or sound file fails here.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Log.h"
#include "scene/DataNode.h"
#include "scene/Engine.h"
#include "settings/Settings.h"
#include "support/GameTestEngine.h"

using namespace nitro;

namespace {

// Directory order is unspecified, so the stems are sorted to give the test parameters a fixed
// order. Files without the .json extension are skipped, and a missing folder makes the iterator
// throw.
std::vector<std::string> shippedScenes() {
    std::vector<std::string> names;
    for (auto& f : std::filesystem::directory_iterator(std::filesystem::path(NITRO_TEST_ASSET_DIR) /
                                                       "scenes"))
        if (f.path().extension() == ".json") names.push_back(f.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ShippedScenes : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(ShippedScenes, LoadAndRunWithoutErrors) {
    // Declared before the engine, so that messages from its start and from the load are caught
    // too.
    LogCapture log;
    test::GameTestEngine t;
    Settings::setInt("tiltPlayTimes", 3);  // gameplay scenes start their ride at once
    try {
        t.load(GetParam());
    } catch (const DataError& e) {
        FAIL() << e.what();
    }
    t.seconds(4);
    // With a start position of 0, rfind matches a prefix only: a line with "error: " further in
    // does not fail.
    for (auto& line : log.lines()) EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
}

INSTANTIATE_TEST_SUITE_P(All, ShippedScenes, ::testing::ValuesIn(shippedScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Test names may hold letters, digits and underscores, so "Level-2"
                             // would become "Level_2". Two scenes must not end up with the same
                             // name after this.
                             std::string n = info.param;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST(ShippedBuild, EveryBuildSceneExists) {
    test::GameTestEngine t;
    const auto& scenes = t.engine().buildScenes();
    // Stops the test before entries 0 and 1 are read from a list that is too short.
    ASSERT_GE(scenes.size(), 12u);
    EXPECT_EQ(scenes[0], "Splash");
    EXPECT_EQ(scenes[1], "MainMenu");
    for (auto& s : scenes)
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(NITRO_TEST_ASSET_DIR) / "scenes" /
                                            (s + ".json")))
            << s;
}
