#pragma once
// The executable's whole run: command line, engine, first scene, the frame loop, exit status.
//
// Exit status: 0 normal end; 2 bad command line or script; 3 bad data (scene or asset files);
// 1 anything else.
//
// A desktop run is runApp(). A browser drives the frames itself, one per animation frame:
//   App app;
//   if (auto code = app.start(args)) return *code;   // ended before the first frame
//   ... each animation frame: if (!app.frame()) { int code = app.finish(); stop; }

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nitro {

class App {
  public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Reads the command line, starts the engine and loads the first scene. The exit status
    // when the run is already over (a bad command line or scene, --help); nothing when frames
    // follow.
    std::optional<int> start(const std::vector<std::string>& args);
    // Runs one frame. False once the run is over: the window closed, the game quit, the
    // frames or seconds asked for are done, or an error ended it.
    bool frame();
    // Ends the run (the last screenshot, the summary line) and gives its exit status.
    int finish();
    // Whether frames are paced by a window's clock (false: the fixed headless frame time).
    bool windowed() const;

  private:
    struct Run;
    std::unique_ptr<Run> run_;
    std::optional<int> failed_;  // the exit status of an error that ended the run
};

// start, then frames until the run is over, then finish.
int runApp(const std::vector<std::string>& args);

}  // namespace nitro
