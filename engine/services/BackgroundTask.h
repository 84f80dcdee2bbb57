#pragma once
// Work of the platform services that must not hold up a frame (a GIF export, an upload): it
// runs on a worker thread of its own, and what it reports reaches game code on the main
// thread, between frames: its progress (0 to 1) whenever that changed, then its completion,
// once. The services system polls the tasks at the end of every frame.
//
//   auto result = std::make_shared<std::string>();
//   BackgroundTask::start("gif export", ThreadPriority::BelowNormal,
//       [result](BackgroundTask::Control& c) { ... c.setProgress(0.5f); ... *result = path; },
//       [](float p) { showProgress(p); },
//       [result] { done(*result); });
//
// Headless (a fixed frame time, where the same script must give the same run) a task's
// completion arrives at a fixed frame, kHeadlessFrames after the frame it was started in; the
// main thread waits for the worker then if it is not done yet. In a window it arrives at the
// end of the first frame after the work finished, and no frame waits.
//
// Without threads (the browser build, core/Platform.h) the work runs inside start(), and the
// reports come between frames as above.
//
// A task whose owner no longer wants its answer is cancelled (Control::cancelled turns true;
// the work should stop soon) and its callbacks never run. resetServices() cancels and waits
// for every task.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace nitro {

// How much of the processor a worker may take from the game (a niceness on this machine; a
// raise above normal is kept only where the system allows it).
enum class ThreadPriority { Lowest, BelowNormal, Normal, AboveNormal, Highest };

class BackgroundTask {
  public:
    static constexpr int kHeadlessFrames = 30;

    class Control {
      public:
        void setProgress(float p) { progress_.store(p); }
        bool cancelled() const { return cancelled_.load(); }

      private:
        friend class BackgroundTask;
        std::atomic<float> progress_{0};
        std::atomic<bool> cancelled_{false};
        std::atomic<bool> done_{false};
        std::string failure_;  // written by the worker before done_
    };

    using Work = std::function<void(Control&)>;

    // Starts `work` on a new thread. `onProgress` and `onDone` (either may be empty) run on the
    // main thread.
    static std::shared_ptr<BackgroundTask> start(std::string name, ThreadPriority priority,
                                                 Work work, std::function<void(float)> onProgress,
                                                 std::function<void()> onDone);
    // Reports progress and completions (the services system calls it at the end of a frame).
    static void poll();
    // Cancels every task and waits for their threads; no callback runs after this.
    static void cancelAll();
    static size_t running();

    ~BackgroundTask();
    const std::string& name() const { return name_; }
    // Asks the work to stop; its callbacks will not run.
    void cancel();
    bool finished() const { return control_.done_.load(); }

  private:
    struct Impl;
    BackgroundTask() = default;
    bool step(bool headless);
    void join();  // waits for the worker, if there is one

    std::string name_;
    Control control_;
    std::function<void(float)> onProgress_;
    std::function<void()> onDone_;
    float reported_ = -1;
    int framesLeft_ = kHeadlessFrames;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nitro
