/*
 * Builds one line from a message's parts, sends it to the console if the switches allow, then
 * hands it to each registered sink. Every logging call ends in the write overload that takes
 * parts. The sink list and console switches are shared by the whole program, and a capture is just
 * a sink that also mutes the console while it lives.
 */
#include "core/Log.h"

#include <cstdio>
#include <string>

#include "core/Text.h"

namespace nitro {

namespace {
struct SinkEntry {
    int id;
    Log::Sink sink;
};
// Built on first use, so logging from another file's static initialiser finds a ready list.
std::vector<SinkEntry>& sinks() {
    static std::vector<SinkEntry> s;
    return s;
}
bool gConsole = true;
bool gConsoleVerbose = true;
int gNextSink = 1;
}  // namespace

void Log::verbose(std::string_view message) { write(LogLevel::Verbose, message); }
void Log::info(std::string_view message) { write(LogLevel::Info, message); }
void Log::warning(std::string_view message) { write(LogLevel::Warning, message); }
void Log::error(std::string_view message) { write(LogLevel::Error, message); }

void Log::info(std::initializer_list<std::string_view> parts) { write(LogLevel::Info, parts); }

// The braces select the parts overload; without them this would call itself.
void Log::write(LogLevel level, std::string_view message) { write(level, {message}); }

void Log::write(LogLevel level, std::initializer_list<std::string_view> parts) {
    // Lines are built in a buffer the thread keeps, so a line written every frame allocates
    // nothing once the buffer has grown; a sink that logs in turn builds its line apart.
    thread_local std::string kept;
    thread_local bool writing = false;
    std::string apart;
    // Must be read before the flag is set below: an outer call takes the kept buffer, a call from
    // inside a sink takes its own and leaves the outer line intact.
    std::string& line = writing ? apart : kept;
    struct Writing {
        bool& flag;
        bool was;
        ~Writing() { flag = was; }
    } guard{writing, writing};
    writing = true;
    line.clear();
    if (level == LogLevel::Warning) line += "warning: ";
    if (level == LogLevel::Error) line += "error: ";
    // One message per line, and nothing in it that a terminal would act on.
    for (std::string_view part : parts) appendPrintable(line, part);
    if (gConsole && (level != LogLevel::Verbose || gConsoleVerbose)) {
        const bool information = level == LogLevel::Info || level == LogLevel::Verbose;
        FILE* out = information ? stdout : stderr;
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
        if (!information) std::fflush(out);
    }
    // The view points into the buffer, so a sink that keeps the line must copy it. The live list
    // is walked, so a sink must not add or remove sinks here.
    for (auto& s : sinks()) s.sink(level, line);
}

int Log::addSink(Sink sink) {
    int id = gNextSink++;
    sinks().push_back({id, std::move(sink)});
    return id;
}

// An unknown id does nothing.
void Log::removeSink(int id) {
    auto& s = sinks();
    for (auto it = s.begin(); it != s.end(); ++it)
        if (it->id == id) {
            s.erase(it);
            return;
        }
}

void Log::setConsoleEnabled(bool enabled) { gConsole = enabled; }
bool Log::consoleEnabled() { return gConsole; }
void Log::setConsoleVerbose(bool shown) { gConsoleVerbose = shown; }
bool Log::consoleVerbose() { return gConsoleVerbose; }

LogCapture::LogCapture() : wasConsole_(Log::consoleEnabled()) {
    sinkId_ = Log::addSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
    Log::setConsoleEnabled(false);
}

// Restores the switch as found at construction, so nested captures must end in reverse order.
LogCapture::~LogCapture() {
    Log::removeSink(sinkId_);
    Log::setConsoleEnabled(wasConsole_);
}

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

int LogCapture::count(std::string_view fragment) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace nitro
