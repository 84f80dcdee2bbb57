#pragma once
// The screen as game code sees it: its size in pixels (what cameras draw into and what
// screenshots hold), the resolution request, the sleep setting, and screenshots. Without a
// render system the screen is a phone-sized 640 x 1136.

#include <string>

namespace nitro {

class Screen {
  public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    static int width();
    static int height();
    static bool fullScreen();
    // The screen reports the requested size from this call on; a window is resized to it (or
    // shown scaled inside the window when the desktop cannot fit it).
    static void setResolution(int width, int height, bool fullScreen);
    // kNeverSleep keeps the display awake (the desktop's screensaver is held off).
    static int sleepTimeout();
    static void setSleepTimeout(int value);
    static float dpi();

    // Writes the next drawn frame (this frame, if asked before it is drawn) to a PNG file. A
    // relative name is placed in the data folder (Engine::options().dataDir). Headless, asking
    // for a capture is what makes the frame draw.
    static void captureScreenshot(const std::string& fileName);
    // Where captureScreenshot puts a file of that name.
    static std::string capturePath(const std::string& fileName);
};

}  // namespace nitro
