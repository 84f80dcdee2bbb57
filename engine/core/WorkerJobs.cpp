#include "core/WorkerJobs.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "core/Platform.h"

namespace nitro {

namespace {

// Started at the first job; at exit the workers finish what is queued and stop.
class Workers {
  public:
    Workers() {
        // Leave a core to the main thread; a few workers are enough for a scene's files.
        const unsigned cores = std::max(std::thread::hardware_concurrency(), 2u);
        const unsigned count = std::clamp(cores - 1, 1u, 4u);
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
    }
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    void add(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

  private:
    void work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (queue_.empty()) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

void WorkerJobs::post(std::function<void()> job) {
    if constexpr (kHasThreads) {
        static Workers workers;
        workers.add(std::move(job));
    } else {
        job();
    }
}

}  // namespace nitro
