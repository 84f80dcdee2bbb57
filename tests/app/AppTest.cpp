/*
 * Checks the command line parser directly and whole headless runs through runApp, called inside
 * the test process with argument lists. A run is judged by its return value (0 for success, 1 for
 * a picture that could not be written, 2 for bad arguments or scripts, 3 for an unknown scene), by
 * the captured log or stderr, and by the files it leaves in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "App.h"
#include "CommandLine.h"
#include "core/Log.h"
#include "render/Image.h"
#include "support/TestEngine.h"

using namespace nitro;

TEST(CommandLineTest, ParsesTheContractAndNamesBadArguments) {
    auto c = CommandLine::parse({"--scene",  "Demo",     "--headless",   "--fps",      "30",
                                 "--frames", "10",       "--seconds",    "2.5",        "--seed",
                                 "7",        "--script", "s.txt",        "--data-dir", "d",
                                 "--log",    "l.txt",    "--screenshot", "o.png",      "--screen",
                                 "540x1200"});
    EXPECT_EQ(*c.scene, "Demo");
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.fps, 30);
    EXPECT_EQ(*c.frames, 10);
    EXPECT_DOUBLE_EQ(*c.seconds, 2.5);
    EXPECT_EQ(*c.seed, 7u);
    EXPECT_EQ(c.screen->width, 540);
    EXPECT_EQ(c.screen->height, 1200);
    EXPECT_FALSE(c.offline);
    EXPECT_TRUE(CommandLine::parse({"--offline"}).offline);
    // Pairs a bad argument list with words its error must contain. The limits are tight:
    // 9223372036854775808 is 2^63, one more than a signed 64-bit count holds, and
    // 18446744073709551616 is 2^64, one more than an unsigned seed holds. "0x100" must fail as a
    // width of 0.
    struct Case {
        std::vector<std::string> args;
        const char* words;
    } bad[] = {{{"--fps", "0"}, "--fps"},
               {{"--frames", "ten"}, "--frames"},
               {{"--scene"}, "--scene needs a value"},
               {{"--wobble"}, "unknown argument"},
               {{"--seconds", "-1"}, "--seconds"},
               {{"--seconds", "1e999"}, "--seconds"},
               {{"--fps", "1001"}, "--fps expects a whole number from 1 to 1000"},
               {{"--fps", "30.5"}, "--fps"},
               {{"--fps", "-60"}, "--fps"},
               {{"--frames", "9223372036854775808"}, "--frames"},
               {{"--seed", "18446744073709551616"}, "--seed"},
               {{"--screen", "540"}, "--screen expects"},
               {{"--screen", "0x100"}, "--screen expects"},
               {{"--screen", "540x1200.5"}, "--screen expects"},
               {{"--screen", "x1200"}, "--screen expects"},
               {{"--screen", "99999999999x2"}, "--screen expects"}};
    for (auto& b : bad) {
        try {
            CommandLine::parse(b.args);
            // Reached only if parse accepts the bad list, because a throw jumps straight to the
            // handler.
            ADD_FAILURE() << b.words;
        } catch (const CommandLineError& e) {
            EXPECT_NE(std::string(e.what()).find(b.words), std::string::npos) << e.what();
        }
    }
}

TEST(CommandLineTest, NumbersThatWouldWrapAroundStopWithTheUsage) {
    // The largest seed that fits, one below the value refused in the test above.
    EXPECT_EQ(*CommandLine::parse({"--seed", "18446744073709551615"}).seed, UINT64_MAX);
    EXPECT_EQ(CommandLine::parse({"--fps", "1000"}).fps, 1000);
    // 2^31 turned negative, 2^32 turned into 0 and 2^32 + 30 into 30 when narrowed to int.
    for (const char* fps : {"2147483648", "4294967296", "4294967326", "99999999999999999999"}) {
        // GoogleTest allows one stderr capture at a time, so each round must collect its text
        // before the next round starts another.
        testing::internal::CaptureStderr();
        EXPECT_EQ(runApp({"--headless", "--scene", "Demo", "--fps", fps, "--seconds", "1"}), 2);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("error: --fps expects a whole number from 1 to 1000, not \"" +
                           std::string(fps) + "\""),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find(CommandLine::usage()), std::string::npos) << err;
    }
}

TEST(AppTest, ExitStatusesAndTheDataFolder) {
    std::string dir = test::makeTempDir("app");
    std::string data = dir + "/nested/data";
    std::string script = dir + "/bad.txt";
    std::ofstream(script) << "0 tilt 0.5\n1 key down UpArrow\n2 jump\n";
    LogCapture log;
    EXPECT_EQ(runApp({"--headless", "--seconds", "5", "--script", script, "--data-dir", data}), 2);
    EXPECT_TRUE(log.contains("bad.txt:3:"));
    EXPECT_FALSE(std::filesystem::exists(data + "/settings.db"));  // stopped before starting

    // The test made neither "nested" nor "data", so this run has to create the whole path.
    EXPECT_EQ(runApp({"--headless", "--frames", "3", "--scene", "Demo", "--data-dir", data}), 0);
    EXPECT_TRUE(std::filesystem::exists(data + "/settings.db"));
    EXPECT_TRUE(log.contains("scene loaded: Demo"));

    // --screen sets the headless screen: the capture has its size.
    const std::string shot = dir + "/tall.png";
    EXPECT_EQ(runApp({"--headless", "--frames", "2", "--scene", "Demo", "--data-dir", data,
                      "--screen", "270x600", "--screenshot", shot}),
              0);
    Image tall = Image::loadFile(shot);
    EXPECT_EQ(tall.width, 270);
    EXPECT_EQ(tall.height, 600);

    // A scene that does not exist gives 3, while the malformed frame count below gives 2.
    EXPECT_EQ(runApp({"--headless", "--frames", "3", "--scene", "NoSuchScene", "--data-dir", data}),
              3);
    EXPECT_EQ(runApp({"--headless", "--frames", "x"}), 2);

    std::string quit = dir + "/quit.txt";
    std::ofstream(quit) << "0.1 quit\n";
    // No frame or time limit is given here: the script's quit ends the run, and with status 0.
    EXPECT_EQ(runApp({"--headless", "--scene", "Demo", "--script", quit, "--data-dir", data}), 0);
    std::string missing = dir + "/missing.txt";
    std::ofstream(missing) << "0.1 tap NoSuchButton\n";
    // This command is well formed but names a button that cannot be found; it still gives 2 and
    // the script's file and line.
    EXPECT_EQ(runApp({"--headless", "--scene", "Demo", "--script", missing, "--data-dir", data}),
              2);
    EXPECT_TRUE(log.contains("missing.txt:1:"));
    std::filesystem::remove_all(dir);
}

TEST(AppTest, AHeadlessRunNeverLoadsTheWindowAndSoundLibrary) {
    std::string data = test::makeTempDir("app-headless");
    EXPECT_EQ(runApp({"--headless", "--frames", "3", "--scene", "Demo", "--data-dir", data}), 0);
    const std::string mapped = test::readFile("/proc/self/maps");
    // Proves that the memory map was really read; an empty string would let the libSDL2 check
    // below pass for nothing.
    ASSERT_NE(mapped.find("libc.so"), std::string::npos);
    EXPECT_EQ(mapped.find("libSDL2"), std::string::npos);
}

TEST(AppTest, OfflineTheStoreDoesNotInitialise) {
    std::string dir = test::makeTempDir("app");
    for (bool offline : {false, true}) {
        // A new capture for each pass keeps the first pass's store line out of the second pass's
        // checks.
        LogCapture log;
        std::vector<std::string> args{"--headless", "--frames",   "3", "--scene",
                                      "Demo",       "--data-dir", dir};
        if (offline) args.push_back("--offline");
        EXPECT_EQ(runApp(args), 0);
        EXPECT_EQ(log.contains("store: not initialised (offline)"), offline);
        EXPECT_EQ(log.contains("store: initialised (3 products)"), !offline);
    }
    std::filesystem::remove_all(dir);
}

TEST(AppTest, AFailedScreenshotFailsTheRunAndBadBytesAreNotEchoed) {
    std::string dir = test::makeTempDir("app");
    std::string data = dir + "/data";
    std::ofstream(dir + "/file.txt") << "a file, not a folder";
    // A path that goes through a regular file as if it were a folder cannot be created, so writing
    // the picture must fail.
    std::string blocked = dir + "/file.txt/shot.png";
    LogCapture log;
    EXPECT_EQ(runApp({"--headless", "--frames", "2", "--scene", "Demo", "--data-dir", data,
                      "--screenshot", blocked}),
              1);
    EXPECT_EQ(log.count("error: cannot write the picture " + blocked), 1);
    std::string script = dir + "/shots.txt";
    std::ofstream(script) << "0 screenshot " << blocked << "\n0.1 quit\n";
    // The failure now comes from a script command, and the quit that follows must not turn the
    // status back to 0.
    EXPECT_EQ(runApp({"--headless", "--scene", "Demo", "--data-dir", data, "--script", script}), 1);

    // A terminal never sees the raw bytes of a bad line (here: clear the screen).
    std::string bad = dir + "/bad.txt";
    std::ofstream(bad) << "0 tap \x1b[2J\n0 jump\x1b]0;owned\x07\n";
    // Drops the lines of the two runs above, so that the size check below counts this run alone.
    log.clear();
    EXPECT_EQ(runApp({"--headless", "--scene", "Demo", "--data-dir", data, "--script", bad}), 2);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "error: " + bad + R"(:2: unknown command "jump\x1b]0;owned\x07")");
    std::filesystem::remove_all(dir);
}
