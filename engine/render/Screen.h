#pragma once
// The screen as game code sees it: its size in pixels (what cameras draw into and what
// screenshots hold), the resolution request, and the sleep setting. Without a render system
// the screen is a phone-sized 640 x 1136.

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
};

}  // namespace nitro
