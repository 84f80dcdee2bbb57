#pragma once
// Loading work that need not hold up the main thread (decoding a picture, painting a
// procedural texture, parsing a data file a scene will ask for) runs on a few worker threads
// shared by the process. A job works from nothing but what it was given, so the same job gives
// the same result on any thread and the order jobs finish in never shows. A job that fails
// throws; the future hands the exception to whoever waits for it. Jobs never wait for each
// other.
//
// Without threads (core/Platform.h) a job runs inside run().

#include <functional>
#include <future>
#include <memory>

namespace nitro {

class WorkerJobs {
  public:
    template <class T>
    static std::future<T> run(std::function<T()> job) {
        auto task = std::make_shared<std::packaged_task<T()>>(std::move(job));
        std::future<T> result = task->get_future();
        post([task] { (*task)(); });
        return result;
    }

  private:
    static void post(std::function<void()> job);
};

}  // namespace nitro
