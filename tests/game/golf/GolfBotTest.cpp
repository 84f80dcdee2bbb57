// A shot-search bot plays the first holes of several seeds on the real scene: every generated
// hole must be one a player can sink. NITRO_GOLF_BOT_SEEDS and NITRO_GOLF_BOT_HOLES widen the
// run (the closing report used 20 x 20); the distribution of strokes per hole is printed.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "ShotBot.h"
#include "core/Log.h"

using namespace nitro;

namespace {
int fromEnv(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}
}  // namespace

TEST(GolfBot, SinksEveryGeneratedHoleOfTheFirstChunks) {
    const int seeds = fromEnv("NITRO_GOLF_BOT_SEEDS", 2);
    const int holes = fromEnv("NITRO_GOLF_BOT_HOLES", 4);
    std::map<int, int> distribution;
    int total = 0, trials = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        LogCapture quiet;
        test::GolfRig rig(static_cast<uint64_t>(seed));
        rig.play();
        test::ShotBot bot(rig);
        for (int hole = 1; hole <= holes; ++hole) {
            int strokes = bot.playHole();
            ++distribution[strokes];
            total += strokes;
            EXPECT_LE(strokes, 15) << "seed " << seed << " hole " << hole << " was not sunk";
            if (strokes > 15) break;
        }
        trials += bot.trials();
        for (auto& line : quiet.lines()) EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
    }
    std::printf("strokes per hole over %d seeds x %d holes (%d tries):", seeds, holes, trials);
    for (auto& [strokes, count] : distribution) std::printf("  %d: %d", strokes, count);
    std::printf("  mean %.2f\n", static_cast<double>(total) / (seeds * holes));
}
