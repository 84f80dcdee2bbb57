#pragma once
// The platform services' mailbox: answers and completions (a purchase went through, a video
// was watched, a dialog was answered) wait here and run on the main thread between frames,
// when the services system delivers them at the end of the frame, never inside the request
// that caused them.

#include <functional>

namespace nitro {

class ServiceQueue {
  public:
    static void post(std::function<void()> answer);
    // Runs what was posted before this call, in order; answers posted while it runs wait for
    // the next delivery.
    static void deliver();
    static size_t pending();
    static void clear();
};

}  // namespace nitro
