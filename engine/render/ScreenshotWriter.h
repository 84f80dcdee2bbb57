#pragma once
// Writes captured pictures to PNG files on a thread of its own, so that a capture costs the
// frame only the read-back of its pixels. Files are written one after another in the order
// they were handed in, each under a temporary name first and then renamed, so a file never
// appears half written and a later capture never appears before an earlier one.
//
// Everything but the writing happens on the caller's (main) thread: write() queues a picture
// (waiting while kMaxPending are queued, so memory stays bounded), reportFailures() logs the
// writes that failed since the last call, finish() waits for every queued write. The
// destructor finishes, so no capture is lost when the program ends. Without threads (the
// browser build, core/Platform.h) write() writes the picture at once.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "render/Image.h"

namespace nitro {

class ScreenshotWriter {
  public:
    static constexpr size_t kMaxPending = 8;

    ScreenshotWriter() = default;
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // Queues `image` (any alpha is written as opaque) to be written to `path`.
    void write(Image image, std::string path);
    // Logs an error for each write that failed since the last call. Returns how many failed.
    int reportFailures();
    // Waits until every queued picture is written, then reports failures; returns how many
    // of the writes since the last report failed.
    int finish();
    // Pictures queued and not written yet.
    size_t pending() const;

  private:
    struct Job {
        Image image;
        std::string path;
    };
    void run();
    // Writes one picture; what went wrong, or "".
    static std::string writeJob(Job& job);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool busy_ = false;  // the thread is writing a job it took off the queue
    bool stop_ = false;
    std::vector<std::string> failures_;
    std::thread thread_;
};

}  // namespace nitro
