#pragma once
// The browser build's frame times, for the page's hooks (nitro_frame_times, WebHooks.cpp):
// the last kKept frames' intervals (from one frame's start to the next's, as the browser
// paces them) and work (the time the game's frame took), in milliseconds.

#include <string>

namespace nitro {

class WebFrameTimes {
  public:
    static constexpr int kKept = 600;

    // One frame that ran from `started` to `ended` (milliseconds of the page's clock).
    static void record(double started, double ended);
    // "INTERVAL WORK;INTERVAL WORK;..." oldest first, then forgets them.
    static std::string take();
};

}  // namespace nitro
