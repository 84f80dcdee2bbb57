// The example golf script plays a whole game through the executable's run: PLAY, three holes
// sunk (the score rising by one each, three strokes granted each), the strokes spent, the game
// over, PLAY again reloading the scene; the same seed and script give the same log.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "App.h"
#include "support/TestEngine.h"

using namespace nitro;

namespace {

// Leaves out lines that start with "run ended", so they take no part in comparing the two runs.
std::vector<std::string> lines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("run ended", 0) != 0) out.push_back(line);
    return out;
}

// Finds the first line at or after `from` that starts with the given text. Feeding the result into
// the next search checks the order of events as well as their presence; npos as `from` simply
// finds nothing.
size_t find(const std::vector<std::string>& log, const std::string& line, size_t from = 0) {
    for (size_t i = from; i < log.size(); ++i)
        if (log[i].rfind(line, 0) == 0) return i;
    return std::string::npos;
}

}  // namespace

TEST(GolfScript, PlaysAGameToItsEndAndAgainTheSameWayEachTime) {
    const std::string dir = test::makeTempDir("golf-script");
    const std::string script = std::string(NITRO_TEST_SOURCE_DIR) + "/tools/scripts/golf-game.txt";
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir);  // the script's screenshots land here
    std::vector<std::string> logs[2];
    for (int run = 0; run < 2; ++run) {
        // Each run gets its own data folder, so the second does not start from what the first
        // saved, such as its count of games played.
        std::string data = dir + "/data" + std::to_string(run),
                    log = dir + "/log" + std::to_string(run);
        EXPECT_EQ(runApp({"--scene", "Main", "--headless", "--seed", "9", "--script", script,
                          "--data-dir", data, "--log", log}),
                  0);
        logs[run] = lines(log);
    }
    // Restored before the fatal assertions below, which would otherwise leave the process in the
    // temporary folder on an early return.
    std::filesystem::current_path(cwd);
    EXPECT_EQ(logs[0], logs[1]);
    const auto& log = logs[0];
    size_t at = find(log, "golf: Playing");
    ASSERT_NE(at, std::string::npos);
    // From 5 strokes, each hole costs one and grants three, so the log must show 7, 9 and 11
    // strokes left.
    for (int hole = 1; hole <= 3; ++hole) {
        at = find(log,
                  "golf: hole sunk in 1 stroke; score " + std::to_string(hole) + ", strokes left " +
                      std::to_string(5 - hole + 3 * hole),
                  at);
        ASSERT_NE(at, std::string::npos) << "hole " << hole;
    }
    at = find(log, "golf: out of strokes", at);
    ASSERT_NE(at, std::string::npos);
    at = find(log, "golf: game over; games played 1", at);
    ASSERT_NE(at, std::string::npos);
    at = find(log, "golf: restart; games played 2", at);
    ASSERT_NE(at, std::string::npos);
    at = find(log, "scene loaded: Main", at);
    ASSERT_NE(at, std::string::npos);
    // The search starts at the reload, so the first game's "Playing" line cannot satisfy it.
    EXPECT_NE(find(log, "golf: Playing", at), std::string::npos);
    for (const auto& line : log) EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
    for (const char* shot : {"golf-first-chunk.png", "golf-shot-in-air.png", "golf-pan.png",
                             "golf-game-over.png", "golf-second-theme.png"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / shot)) << shot;
    std::filesystem::remove_all(dir);
}
