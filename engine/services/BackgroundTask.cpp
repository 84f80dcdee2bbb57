#include "services/BackgroundTask.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "core/Log.h"
#include "core/Platform.h"
#include "scene/Engine.h"

namespace nitro {

struct BackgroundTask::Impl {
    std::thread thread;
};

namespace {

std::vector<std::shared_ptr<BackgroundTask>>& tasks() {
    static std::vector<std::shared_ptr<BackgroundTask>> list;
    return list;
}

#ifdef __linux__
int nicenessOf(ThreadPriority p) {
    switch (p) {
        case ThreadPriority::Lowest:
            return 15;
        case ThreadPriority::BelowNormal:
            return 5;
        case ThreadPriority::Normal:
            return 0;
        case ThreadPriority::AboveNormal:
            return -5;
        case ThreadPriority::Highest:
            return -10;
    }
    return 0;
}
#endif

// On Linux a thread has a niceness of its own. Raising it above normal needs a privilege the
// game does not have: then the thread stays at normal. Elsewhere (a browser build, which has
// no threads) there is none to set.
void applyPriority(ThreadPriority p) {
#ifdef __linux__
    int nice = nicenessOf(p);
    if (nice == 0) return;
    auto tid = static_cast<id_t>(syscall(SYS_gettid));
    if (setpriority(PRIO_PROCESS, tid, nice) != 0 && nice > 0) setpriority(PRIO_PROCESS, tid, 0);
#endif
}

bool headlessRun() { return Engine::exists() && Engine::current().options().headless; }

}  // namespace

std::shared_ptr<BackgroundTask> BackgroundTask::start(std::string name, ThreadPriority priority,
                                                      Work work,
                                                      std::function<void(float)> onProgress,
                                                      std::function<void()> onDone) {
    std::shared_ptr<BackgroundTask> task(new BackgroundTask());
    task->name_ = std::move(name);
    task->onProgress_ = std::move(onProgress);
    task->onDone_ = std::move(onDone);
    task->impl_ = std::make_unique<Impl>();
    Control* control = &task->control_;
    std::string label = task->name_;
    auto run = [control, priority, label, work = std::move(work)] {
        if (kHasThreads) applyPriority(priority);  // not the main thread's
        try {
            work(*control);
        } catch (const std::exception& e) {
            // Logged on the main thread; the completion still runs and the work's own result
            // tells what went wrong.
            control->failure_ = label + " failed: " + e.what();
        }
        control->done_.store(true);
    };
    // Without threads the work is done here; its reports still come between frames.
    if (kHasThreads)
        task->impl_->thread = std::thread(std::move(run));
    else
        run();
    tasks().push_back(task);
    return task;
}

BackgroundTask::~BackgroundTask() {
    if (impl_ && impl_->thread.joinable()) {
        control_.cancelled_.store(true);
        impl_->thread.join();
    }
}

void BackgroundTask::join() {
    if (impl_->thread.joinable()) impl_->thread.join();
}

void BackgroundTask::cancel() { control_.cancelled_.store(true); }

// One frame's report; true when the task is over (completed or cancelled).
bool BackgroundTask::step(bool headless) {
    if (control_.cancelled()) {
        join();
        return true;
    }
    // Headless, the answer's frame is fixed: then the main thread waits for the work.
    bool done = headless ? --framesLeft_ <= 0 : control_.done_.load();
    if (done) {
        join();
        if (!control_.failure_.empty()) Log::error(control_.failure_);
        if (onProgress_ && reported_ < 1) onProgress_(1);
        if (onDone_) onDone_();
        return true;
    }
    float p = std::clamp(control_.progress_.load(), 0.f, 1.f);
    if (onProgress_ && p != reported_) {
        reported_ = p;
        onProgress_(p);
    }
    return false;
}

void BackgroundTask::poll() {
    auto& list = tasks();
    if (list.empty()) return;
    bool headless = headlessRun();
    // Callbacks may start new tasks: they wait for the next poll.
    std::vector<std::shared_ptr<BackgroundTask>> now;
    now.swap(list);
    for (auto& t : now)
        if (!t->step(headless)) list.push_back(t);
}

void BackgroundTask::cancelAll() {
    auto& list = tasks();
    for (auto& t : list) t->cancel();
    for (auto& t : list) t->join();
    list.clear();
}

size_t BackgroundTask::running() { return tasks().size(); }

}  // namespace nitro
