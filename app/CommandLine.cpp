#include "CommandLine.h"

#include <cstdlib>

#include "core/Text.h"

namespace nitro {

std::string CommandLine::usage() {
    return "usage: nitrolane [--scene NAME] [--headless] [--fps N] [--frames N] [--seconds S]\n"
           "                 [--seed N] [--script FILE] [--data-dir DIR] [--log FILE]\n"
           "                 [--screenshot FILE]";
}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine c;
    auto value = [&](size_t& i) -> const std::string& {
        if (i + 1 >= args.size() || startsWith(args[i + 1], "--"))
            throw CommandLineError(args[i] + " needs a value");
        return args[++i];
    };
    auto integer = [&](size_t& i, long lo) {
        std::string flag = args[i];
        const std::string& v = value(i);
        auto n = parseNumber(v);
        if (!n || *n != static_cast<double>(static_cast<long>(*n)) || *n < lo)
            throw CommandLineError(flag + " expects a whole number of at least " +
                                   std::to_string(lo) + ", not \"" + v + "\"");
        return static_cast<long>(*n);
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--scene")
            c.scene = value(i);
        else if (a == "--headless")
            c.headless = true;
        else if (a == "--fps")
            c.fps = static_cast<int>(integer(i, 1));
        else if (a == "--frames")
            c.frames = integer(i, 0);
        else if (a == "--seconds") {
            const std::string& v = value(i);
            auto n = parseNumber(v);
            if (!n || *n < 0)
                throw CommandLineError("--seconds expects a number of seconds, not \"" + v + "\"");
            c.seconds = *n;
        } else if (a == "--seed")
            c.seed = static_cast<uint64_t>(integer(i, 0));
        else if (a == "--script")
            c.script = value(i);
        else if (a == "--data-dir")
            c.dataDir = value(i);
        else if (a == "--log")
            c.logFile = value(i);
        else if (a == "--screenshot")
            c.screenshot = value(i);
        else if (a == "--help" || a == "-h")
            c.help = true;
        else
            throw CommandLineError("unknown argument \"" + a + "\"");
    }
    if (c.fps > 1000) throw CommandLineError("--fps is at most 1000");
    return c;
}

std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/nitrolane";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/nitrolane";
    return "nitrolane-data";
}

}  // namespace nitro
