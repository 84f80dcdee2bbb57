#pragma once
// Screenshots as game code asks for them: the next drawn frame (this frame, if asked before it
// is drawn) goes to a PNG file. A relative name is placed in the data folder
// (Engine::options().dataDir). Headless, asking for a capture is what makes the frame draw.

#include <string>

namespace nitro {

class ScreenCapture {
  public:
    static void captureScreenshot(const std::string& fileName);
    // Where captureScreenshot puts a file of that name.
    static std::string pathFor(const std::string& fileName);
};

}  // namespace nitro
