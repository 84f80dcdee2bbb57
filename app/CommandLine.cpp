/*
 * Turns the argument list into a CommandLine, or throws CommandLineError at the first argument it
 * cannot accept. One pass over the list matches each flag, and the helpers that read a flag's
 * value move the pass's index forward, so a value is not looked at again as a flag. Numbers must
 * fill their whole text and lie in range before they are stored. The default data folder is worked
 * out separately from the environment, for runs that name none.
 */
#include "CommandLine.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/Text.h"

namespace nitro {

std::string CommandLine::usage() {
    return "usage: nitrolane [--scene NAME] [--headless] [--fps N] [--frames N] [--seconds S]\n"
           "                 [--seed N] [--script FILE] [--data-dir DIR] [--log FILE]\n"
           "                 [--screenshot FILE] [--screen WxH] [--offline]";
}

namespace {

// "WxH" in pixels, each side 1 to 16384.
ScreenSize screenSize(const std::string& v) {
    // Reads one side. from_chars stops at the first character that is no digit, so the end check
    // is what refuses "640px", or the "2x3" left over from "1x2x3".
    auto side = [&](std::string_view part) {
        int n = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || n < 1 ||
            n > 16384)
            throw CommandLineError(
                "--screen expects WIDTHxHEIGHT in pixels (1 to 16384 each), not \"" + v + "\"");
        return n;
    };
    const size_t x = v.find_first_of("xX");
    // side("") throws here. Without this, x + 1 would wrap to 0 and "640" would be read twice, as
    // 640 x 640.
    if (x == std::string::npos) side("");
    const std::string_view all(v);
    return {side(all.substr(0, x)), side(all.substr(x + 1))};
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine c;
    auto value = [&](size_t& i) -> const std::string& {
        // A following word that starts with "--" counts as a missing value, so "--scene
        // --headless" is an error rather than a scene called "--headless". A single dash passes.
        if (i + 1 >= args.size() || startsWith(args[i + 1], "--"))
            throw CommandLineError(args[i] + " needs a value");
        return args[++i];
    };
    // Whole numbers are read into 64 bits and checked against the option's range before they
    // are narrowed, so no value wraps around into another one.
    auto whole = [&](size_t& i, uint64_t lo, uint64_t hi) {
        // Taken before value(i) moves i on to the number, so the message still names the flag.
        const std::string& flag = args[i];
        const std::string& v = value(i);
        uint64_t n = 0;
        // An unsigned read accepts no minus sign: "-1" fails instead of becoming a huge number.
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (v.empty() || ec != std::errc() || end != v.data() + v.size() || n < lo || n > hi)
            throw CommandLineError(flag + " expects a whole number from " + std::to_string(lo) +
                                   " to " + std::to_string(hi) + ", not \"" + v + "\"");
        return n;
    };
    // A repeated option keeps its last value. --help does not end the loop, so a bad argument
    // after it still throws.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--scene")
            c.scene = value(i);
        else if (a == "--headless")
            c.headless = true;
        else if (a == "--fps")
            c.fps = static_cast<int>(whole(i, 1, kMaxFps));
        else if (a == "--frames")
            c.frames = static_cast<int64_t>(whole(i, 0, INT64_MAX));
        else if (a == "--seconds") {
            const std::string& v = value(i);
            auto n = parseNumber(v);
            if (!n || *n < 0)
                throw CommandLineError("--seconds expects a number of seconds, not \"" + v + "\"");
            c.seconds = *n;
        } else if (a == "--seed")
            c.seed = whole(i, 0, UINT64_MAX);
        else if (a == "--script")
            c.script = value(i);
        else if (a == "--data-dir")
            c.dataDir = value(i);
        else if (a == "--log")
            c.logFile = value(i);
        else if (a == "--screenshot")
            c.screenshot = value(i);
        else if (a == "--screen")
            c.screen = screenSize(value(i));
        else if (a == "--offline")
            c.offline = true;
        else if (a == "--help" || a == "-h")
            c.help = true;
        else
            throw CommandLineError("unknown argument \"" + a + "\"");
    }
    return c;
}

std::string defaultDataDir() {
    // An empty variable counts as unset; otherwise the folder would become "/nitrolane" at the
    // root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/nitrolane";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/nitrolane";
    // With neither variable set, the path is relative to the working directory.
    return "nitrolane-data";
}

}  // namespace nitro
