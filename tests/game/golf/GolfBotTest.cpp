// A shot-search bot plays the first holes of several seeds on the real scene: every generated
// hole must be one a player can sink. NITRO_GOLF_BOT_SEEDS and NITRO_GOLF_BOT_HOLES widen the
// run (the closing report used 20 x 20); the distribution of strokes per hole is printed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "ShotBot.h"
#include "core/Log.h"

using namespace nitro;

namespace {
// An unset or empty variable gives the fallback. Text that is not a number gives 0 from atoi, not
// the fallback.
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
    float furthest = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        // Made before the rig, so it also catches what loading the scene logs, and made anew for
        // each seed, so the check below sees this seed's lines only.
        LogCapture quiet;
        test::GolfRig rig(static_cast<uint64_t>(seed));
        rig.play();
        test::ShotBot bot(rig);
        for (int hole = 1; hole <= holes; ++hole) {
            int strokes = bot.playHole();
            // Counted before the limit is checked, so a hole given up at 16 strokes still shows in
            // the printed distribution.
            ++distribution[strokes];
            total += strokes;
            EXPECT_LE(strokes, 15) << "seed " << seed << " hole " << hole << " was not sunk";
            // EXPECT_LE does not stop the test: a hole not sunk ends this seed only, and the next
            // seed starts on a fresh rig.
            if (strokes > 15) break;
        }
        trials += bot.trials();
        furthest = std::max(furthest, rig.ballAt().x);
        // rfind from position 0 matches only at the start of a line, so "error: " further inside a
        // message does not fail the test.
        for (auto& line : quiet.lines()) EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
    }
    std::printf("strokes per hole over %d seeds x %d holes (%d tries):", seeds, holes, trials);
    for (auto& [strokes, count] : distribution) std::printf("  %d: %d", strokes, count);
    std::printf("  mean %.2f; the ball reached x = %.0f\n",
                static_cast<double>(total) / (seeds * holes), static_cast<double>(furthest));
}

// Writes tools/scripts/golf-game.txt: the bot's shots for a seed (NITRO_GOLF_SCRIPT_SEED, 9)
// sink three holes, short hops spend the strokes left, the game ends, PLAY restarts it.
TEST(GolfBot, DISABLED_WritesTheExampleScript) {
    // The DISABLED_ prefix makes gtest skip this test unless asked, so an ordinary run leaves the
    // script file as it is.
    const int seed = fromEnv("NITRO_GOLF_SCRIPT_SEED", 9);
    LogCapture quiet;
    test::GolfRig rig(static_cast<uint64_t>(seed));
    rig.play();
    test::ShotBot bot(rig);
    for (int hole = 0; hole < 3; ++hole) bot.playHole();
    const Vec2 from{320, 640};
    std::FILE* out = std::fopen(NITRO_TEST_SOURCE_DIR "/tools/scripts/golf-game.txt", "w");
    // Opening with "w" has already emptied an older script; a null file ends the test before
    // anything is written to it.
    ASSERT_NE(out, nullptr);
    std::fprintf(out,
                 "# A whole golf game, headless and seeded: nitrolane --scene Main --headless "
                 "--seed %d --script tools/scripts/golf-game.txt\n"
                 "# PLAY, three holes sunk (shots found by the test helper ShotBot), short hops "
                 "that spend the strokes\n# left, the game over, PLAY AGAIN (the scene reloads), "
                 "and a last PLAY.\n",
                 seed);
    // Script time in seconds: PLAY at 1.00, its screenshot at 1.60, the first shot at 2.00.
    float t = 1.0f;
    std::fprintf(out, "%.2f tap playBtn\n", t);
    std::fprintf(out, "%.2f screenshot golf-first-chunk.png\n", t + 0.6f);
    t += 1.0f;
    bool inAir = false, pan = false;
    for (const auto& p : bot.played()) {
        Vec2 to = bot.dragEnd(p.shot, from);
        std::fprintf(out, "%.2f drag %.1f %.1f %.1f %.1f 0.05\n", t, from.x, from.y, to.x, to.y);
        // Only for the first shot: fired at 2.00, it gets the press at 2.45, the move at 2.50, the
        // screenshot at 2.55 and the release at 2.65.
        if (!inAir) {
            // A press while the ball flies shows the arrow (no shot: the ball moves).
            std::fprintf(out,
                         "# The ball in the air with its trail; a press now shows a red arrow.\n"
                         "%.2f pointer down 180 560\n%.2f pointer move 260 700\n"
                         "%.2f screenshot golf-shot-in-air.png\n%.2f pointer up 260 700\n",
                         t + 0.45f, t + 0.5f, t + 0.55f, t + 0.65f);
            inAir = true;
        }
        if (!pan && p.sunkAfter > 0) {
            std::fprintf(out, "%.2f screenshot golf-pan.png\n", t + p.sunkAfter + 1.0f);
            pan = true;
        }
        // The next shot waits out this one's recorded length plus a margin: a shot at 2.00 lasting
        // 3.0 s puts the next at 5.60.
        t += p.seconds + 0.6f;
    }
    std::fprintf(out, "# The strokes left, one hop each.\n");
    // The rig stands still while the script is written, so hitcount stays at what the bot left.
    // With 3 left and t at 20.00, hops go out at 20.00, 21.60 and 23.20.
    for (int i = 0; i < rig.ball().hitcount; ++i) {
        std::fprintf(out, "%.2f drag 320 640 320 670 0.05\n", t);
        t += 1.6f;
    }
    std::fprintf(out, "# Out of strokes at rest: game over; PLAY AGAIN shows a second later.\n");
    t += 3.0f;
    std::fprintf(out, "%.2f screenshot golf-game-over.png\n%.2f tap restartBtn\n", t - 0.2f, t);
    t += 1.5f;
    std::fprintf(out, "# The scene again, in the colours of another theme.\n");
    std::fprintf(out, "%.2f tap playBtn\n%.2f screenshot golf-second-theme.png\n%.2f quit\n", t,
                 t + 0.6f, t + 2.0f);
    std::fclose(out);
}
