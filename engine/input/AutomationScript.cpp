/*
 * Reads an automation script into a list of commands and stops at the first bad line with a
 * ScriptError. load fetches the file's bytes and hands them to parse, which cuts the text into
 * lines, strips comments and splits the rest into words. A LineParser per line holds those words
 * and turns a wrong count or number into an error with file and line. Ranges, key names and the
 * order of times are checked here, while object names are only stored.
 */
#include "input/AutomationScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "core/Text.h"

namespace nitro {

// The base class is built before the members, so the message has used the file name by the time it
// is moved into file_.
ScriptError::ScriptError(std::string file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
      file_(std::move(file)),
      line_(line) {}

namespace {

// The pieces are views into the caller's text, valid only as long as it lives. Runs of spaces and
// tabs count as one break, so no piece is empty.
std::vector<std::string_view> split(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t b = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > b) out.push_back(s.substr(b, i - b));
    }
    return out;
}

// Positions, tilts and durations: far beyond any screen or run, far from overflowing a float or
// the whole pixels a position turns into.
constexpr double kLargest = 1e9;

// Holds the file name by reference and the words as views, so it must not outlive the parse call
// that makes it.
struct LineParser {
    const std::string& file;
    int line;
    std::vector<std::string_view> tok;
    std::string_view rest;  // the text after the command word, for names

    [[noreturn]] void fail(const std::string& m) const { throw ScriptError(file, line, m); }
    // The index counts the time and the command word too, so the first argument is 2. parseNumber
    // has already refused NaN and infinity, which leaves only the size to check.
    float number(size_t i, const char* what) const {
        if (i >= tok.size()) fail(std::string("missing ") + what);
        auto v = parseNumber(tok[i]);
        if (!v)
            fail(std::string("expected a number for ") + what + ", found \"" + std::string(tok[i]) +
                 "\"");
        if (std::fabs(*v) > kLargest)
            fail(std::string("the number for ") + what + " is beyond " + toText(kLargest));
        return static_cast<float>(*v);
    }
    // n is the count of all words on the line, time and command included: "2 tilt 0.5" has 3.
    void count(size_t n, const char* usage) const {
        if (tok.size() != n) fail(std::string("expected \"") + usage + "\"");
    }
};

}  // namespace

AutomationScript AutomationScript::parse(std::string_view text, const std::string& file) {
    AutomationScript script;
    script.file = file;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    double last = 0;
    int lineNo = 0;
    size_t pos = 0;
    // The last line may lack a newline: pos then becomes size + 1, which ends the loop. With "<=",
    // an empty text still gives one blank line, which is skipped.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view raw =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        // The cut happens before anything else is read, so an object or file name cannot contain
        // '#'.
        if (auto hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
        // Also drops the '\r' left by Windows line ends.
        raw = trim(raw);
        if (raw.empty()) continue;
        LineParser p{file, lineNo, split(raw), {}};
        ScriptCommand c;
        c.line = lineNo;
        auto t = parseNumber(p.tok[0]);
        if (!t)
            p.fail("a line starts with the time in seconds, found \"" + std::string(p.tok[0]) +
                   "\"");
        if (*t < 0) p.fail("times cannot be negative");
        // Equal times are allowed, and such commands keep their order in the file.
        if (*t < last)
            p.fail("times must not decrease (" + std::string(p.tok[0]) + " after " + toText(last) +
                   ")");
        last = c.time = *t;
        if (p.tok.size() < 2) p.fail("missing command after the time");
        std::string_view cmd = p.tok[1];
        // Everything after the command word, for names that contain spaces.
        size_t at = raw.find(cmd, raw.find(p.tok[0]) + p.tok[0].size()) + cmd.size();
        // In "1.5 tap Play Game" the search starts after "1.5", finds "tap" at 4, and the rest
        // from 7 trims to "Play Game". Spaces inside the name stay as written.
        std::string_view rest = trim(raw.substr(at));
        if (cmd == "tilt") {
            p.count(3, "SECONDS tilt X");
            c.kind = ScriptCommand::Kind::Tilt;
            c.value = p.number(2, "the tilt");
            if (c.value < -1 || c.value > 1) p.fail("tilt is between -1 and 1");
        } else if (cmd == "key") {
            p.count(4, "SECONDS key down|up NAME");
            if (p.tok[2] == "down")
                c.kind = ScriptCommand::Kind::KeyDown;
            else if (p.tok[2] == "up")
                c.kind = ScriptCommand::Kind::KeyUp;
            else
                p.fail("expected \"key down NAME\" or \"key up NAME\"");
            // Key::None doubles as the answer for an unknown name, so it cannot be scripted
            // itself.
            c.key = keyFromName(p.tok[3]);
            if (c.key == Key::None) p.fail("unknown key \"" + std::string(p.tok[3]) + "\"");
        } else if (cmd == "pointer") {
            p.count(5, "SECONDS pointer down|move|up X Y");
            if (p.tok[2] == "down")
                c.kind = ScriptCommand::Kind::PointerDown;
            else if (p.tok[2] == "move")
                c.kind = ScriptCommand::Kind::PointerMove;
            else if (p.tok[2] == "up")
                c.kind = ScriptCommand::Kind::PointerUp;
            else
                p.fail("expected pointer down, move or up");
            // Braces evaluate left to right, so a line with both numbers bad reports X.
            c.a = {p.number(3, "X"), p.number(4, "Y")};
        } else if (cmd == "press" || cmd == "release" || cmd == "tap") {
            if (rest.empty()) p.fail("expected \"" + std::string(cmd) + " NAME\"");
            c.kind = cmd == "press"     ? ScriptCommand::Kind::Press
                     : cmd == "release" ? ScriptCommand::Kind::Release
                                        : ScriptCommand::Kind::Tap;
            // Copied, because rest points into the text being parsed and the command outlives it.
            c.text = std::string(rest);
        } else if (cmd == "wait") {
            if (rest.empty()) p.fail("expected \"wait NAME\"");
            c.kind = ScriptCommand::Kind::Wait;
            c.text = std::string(rest);
        } else if (cmd == "drag") {
            p.count(7, "SECONDS drag X1 Y1 X2 Y2 S");
            c.kind = ScriptCommand::Kind::Drag;
            c.a = {p.number(2, "X1"), p.number(3, "Y1")};
            c.b = {p.number(4, "X2"), p.number(5, "Y2")};
            c.duration = p.number(6, "S");
            // Zero passes, so whoever plays the drag must not divide by the duration unchecked.
            if (c.duration < 0) p.fail("a drag cannot take negative time");
        } else if (cmd == "screenshot") {
            if (rest.empty()) p.fail("expected \"screenshot FILE\"");
            c.kind = ScriptCommand::Kind::Screenshot;
            c.text = std::string(rest);
        } else if (cmd == "quit") {
            p.count(2, "SECONDS quit");
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            p.fail("unknown command \"" + std::string(cmd) + "\"");
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}

AutomationScript AutomationScript::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path, 0, "cannot open the script");
    std::stringstream ss;
    ss << in.rdbuf();
    // The temporary string lives until parse returns, which is long enough since the commands own
    // their texts. An empty file gives a script without commands.
    return parse(ss.str(), path);
}

}  // namespace nitro
