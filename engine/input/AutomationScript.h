#pragma once
// Automation scripts: one command per line, "SECONDS COMMAND ARGS...", '#' starts a comment.
// SECONDS is unscaled time since start and never decreases.
//
//   tilt X                      accelerometer x from now on (-1 ... 1)
//   key down NAME | key up NAME
//   pointer down X Y | pointer move X Y | pointer up X Y   (screen pixels, origin bottom-left)
//   press NAME | release NAME   pointer down / up on the active object named NAME
//   tap NAME                    press, then release on the next frame
//   drag X1 Y1 X2 Y2 S          pointer down at 1, moves to 2 over S seconds, up
//   wait NAME                   hold the script until the active object NAME can be pressed
//                               (at most kWaitLimit seconds); later times count from then
//   screenshot FILE             write the next rendered frame as PNG
//   quit                        end the run

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"
#include "input/Key.h"

namespace nitro {

struct ScriptCommand {
    enum class Kind {
        Tilt,
        KeyDown,
        KeyUp,
        PointerDown,
        PointerMove,
        PointerUp,
        Press,
        Release,
        Tap,
        Drag,
        Wait,
        Screenshot,
        Quit
    };
    double time = 0;
    Kind kind = Kind::Quit;
    int line = 0;
    float value = 0;      // tilt
    Key key = Key::None;  // key commands
    Vec2 a, b;            // pointer positions; drag from a to b
    float duration = 0;   // drag
    std::string text;     // object name or file
};

class ScriptError : public std::runtime_error {
  public:
    ScriptError(std::string file, int line, const std::string& message);
    const std::string& file() const { return file_; }
    int line() const { return line_; }

  private:
    std::string file_;
    int line_;
};

struct AutomationScript {
    // The longest a `wait` holds the script before the run stops (exit 2).
    static constexpr double kWaitLimit = 120;

    std::string file;
    std::vector<ScriptCommand> commands;

    // Throws ScriptError naming the file and line.
    static AutomationScript parse(std::string_view text, const std::string& file);
    static AutomationScript load(const std::string& path);
};

}  // namespace nitro
