/*
 * Checks how Log passes lines to its sinks and to standard output, including a sink that logs from
 * within its own call. The console switches outlive a test, so each test saves the ones it changes
 * and restores them at the end. Sinks are removed before the local variables they capture go out
 * of scope.
 */
#include "core/Log.h"

#include <gtest/gtest.h>

using namespace nitro;

TEST(LogTest, VerboseLinesReachEverySinkAndTheConsoleOnlyWhileItShowsThem) {
    const bool console = Log::consoleEnabled(), verbose = Log::consoleVerbose();
    Log::setConsoleEnabled(true);
    std::vector<std::string> sunk;
    const int sink =
        Log::addSink([&](LogLevel, std::string_view line) { sunk.emplace_back(line); });
    // Standard output has the verbose line in the first round only, while the sink gets it in
    // both, hence the four entries expected after the loop.
    for (bool shown : {true, false}) {
        Log::setConsoleVerbose(shown);
        testing::internal::CaptureStdout();
        Log::verbose("every frame 1");
        Log::info("once");
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, shown ? "every frame 1\nonce\n" : "once\n");
    }
    Log::removeSink(sink);
    EXPECT_EQ(sunk, (std::vector<std::string>{"every frame 1", "once", "every frame 1", "once"}));
    Log::setConsoleEnabled(console);
    Log::setConsoleVerbose(verbose);
}

TEST(LogTest, ASinkThatLogsGetsBothLinesWhole) {
    std::vector<std::string> sunk;
    bool inside = false;
    const int sink = Log::addSink([&](LogLevel, std::string_view line) {
        sunk.emplace_back(line);
        // The warning below calls this same sink again. The inner call stores its line and returns
        // here; without the flag each warning would cause another and the recursion would not end.
        if (inside) return;
        inside = true;
        Log::warning("a sink's own line, long enough to need a buffer of its own");
        inside = false;
    });
    const bool console = Log::consoleEnabled();
    Log::setConsoleEnabled(false);
    Log::info("the first line, with a byte a terminal would act on: \x1b");
    Log::info({"sh", "", "ort"});  // a line written in parts is one line
    Log::setConsoleEnabled(console);
    Log::removeSink(sink);
    const std::string own = "warning: a sink's own line, long enough to need a buffer of its own";
    EXPECT_EQ(sunk, (std::vector<std::string>{
                        "the first line, with a byte a terminal would act on: \\x1b", own, "short",
                        own}));
}
