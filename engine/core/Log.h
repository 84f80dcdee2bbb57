#pragma once
// The engine's log: one message per line. Warnings and errors carry the prefixes "warning: "
// and "error: ". Information goes to standard output, warnings and errors to standard error,
// and every line to each extra sink (the --log file, test captures). Verbose lines are
// information written often (every frame): they read like any other line, and the console
// can leave them out (a game played in a window does, so its terminal is not flooded) while
// the sinks still get them.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace nitro {

enum class LogLevel { Verbose, Info, Warning, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view line)>;

    static void verbose(std::string_view message);
    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    static void write(LogLevel level, std::string_view message);
    // A message made of parts written one after the other, for lines logged often (the parts
    // are joined in the log's own buffer, so no string is built for them).
    static void info(std::initializer_list<std::string_view> parts);
    static void write(LogLevel level, std::initializer_list<std::string_view> parts);

    // Sinks receive the full line, prefix included, without the trailing newline.
    static int addSink(Sink sink);
    static void removeSink(int id);
    // Console output can be silenced (tests, benchmarks); sinks still receive every line.
    static void setConsoleEnabled(bool enabled);
    static bool consoleEnabled();
    // Whether the console shows verbose lines (it does unless told otherwise).
    static void setConsoleVerbose(bool shown);
    static bool consoleVerbose();
};

// Captures log lines while it lives; for tests.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    int count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    int sinkId_;
    bool wasConsole_;
};

}  // namespace nitro
