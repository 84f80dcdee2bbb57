/*
 * Callbacks sit in one static list that has no lock, so posting and delivery belong on the same
 * thread.
 */
#include "services/ServiceQueue.h"

#include <vector>

namespace nitro {

namespace {
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
}  // namespace

void ServiceQueue::post(std::function<void()> answer) { queue().push_back(std::move(answer)); }

void ServiceQueue::deliver() {
    if (queue().empty()) return;
    // Swapped out first, since a callback that posts would otherwise grow the vector under this
    // loop.
    std::vector<std::function<void()>> now;
    now.swap(queue());
    for (auto& f : now) f();
}

size_t ServiceQueue::pending() { return queue().size(); }

void ServiceQueue::clear() { queue().clear(); }

}  // namespace nitro
