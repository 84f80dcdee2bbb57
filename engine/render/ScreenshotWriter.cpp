/*
 * Passes pictures from the caller to one writer thread through a bounded queue. A single mutex
 * guards the queue, the flags and the failure messages, and one condition variable signals new
 * work, freed space, finished writes and stopping. Failures are collected as text and logged when
 * the caller asks for them.
 */
#include "render/ScreenshotWriter.h"

#include <filesystem>

#include "core/Log.h"
#include "core/Platform.h"

namespace nitro {

ScreenshotWriter::~ScreenshotWriter() {
    // The queue is drained and failures are logged before the stop flag is set. If no thread was
    // started, the wait ends at once.
    finish();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ScreenshotWriter::write(Image image, std::string path) {
    if (!kHasThreads) {
        // Written at once, in the frame that captured it.
        Job job{std::move(image), std::move(path)};
        std::string failure = writeJob(job);
        std::lock_guard lock(mutex_);
        if (!failure.empty()) failures_.push_back(std::move(failure));
        return;
    }
    std::unique_lock lock(mutex_);
    // The thread starts with the first picture. Its run() blocks on the mutex until the wait below
    // or the end of this call releases it.
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    changed_.wait(lock, [this] { return jobs_.size() < kMaxPending; });
    jobs_.push_back({std::move(image), std::move(path)});
    changed_.notify_all();
}

size_t ScreenshotWriter::pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size() + (busy_ ? 1 : 0);
}

int ScreenshotWriter::reportFailures() {
    std::vector<std::string> failed;
    {
        std::lock_guard lock(mutex_);
        if (failures_.empty()) return 0;
        // Messages are swapped out under the lock and logged after it is released, so logging
        // doesn't hold up the writer.
        failed.swap(failures_);
    }
    for (const std::string& message : failed) Log::error(message);
    return static_cast<int>(failed.size());
}

int ScreenshotWriter::finish() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }
    return reportFailures();
}

std::string ScreenshotWriter::writeJob(Job& job) {
    // Alpha is the fourth byte of each pixel: indices 3, 7, 11 and so on.
    for (size_t i = 3; i < job.image.rgba.size(); i += 4) job.image.rgba[i] = 255;
    std::string error;
    const std::string part = job.path + ".part";
    bool ok = job.image.writePng(part, &error);
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(part, job.path, ec);
        if (ec) ok = false, error = ec.message();
    }
    if (!ok) std::filesystem::remove(part, ec);
    return ok ? std::string() : "cannot write the picture " + job.path + ": " + error;
}

void ScreenshotWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before unlocking, so finish() can't take an empty queue for finished work while this
        // job is being written.
        busy_ = true;
        changed_.notify_all();
        lock.unlock();

        std::string failure = writeJob(job);

        lock.lock();
        busy_ = false;
        if (!failure.empty()) failures_.push_back(std::move(failure));
        changed_.notify_all();
    }
}

}  // namespace nitro
