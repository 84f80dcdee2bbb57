#pragma once
// The executable's command line:
//   nitrolane [--scene NAME] [--headless] [--fps N] [--frames N] [--seconds S] [--seed N]
//             [--script FILE] [--data-dir DIR] [--log FILE] [--screenshot FILE] [--screen WxH]
//             [--offline]

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace nitro {

struct ScreenSize {
    int width = 0, height = 0;  // pixels
};

struct CommandLine {
    static constexpr int kMaxFps = 1000;

    std::optional<std::string> scene;
    bool headless = false;
    int fps = 60;  // 1 to kMaxFps
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::optional<uint64_t> seed;
    std::optional<std::string> script;
    std::optional<std::string> dataDir;
    std::optional<std::string> logFile;
    std::optional<std::string> screenshot;
    // The headless screen's size, and the shape a window starts at (default 640 x 1136).
    std::optional<ScreenSize> screen;
    bool offline = false;
    bool help = false;

    // Throws CommandLineError with a message that names the argument at fault.
    static CommandLine parse(const std::vector<std::string>& args);
    static std::string usage();
};

class CommandLineError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The user's data folder: $XDG_DATA_HOME/nitrolane, else ~/.local/share/nitrolane.
std::string defaultDataDir();

}  // namespace nitro
