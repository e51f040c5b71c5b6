/*
 * Collects actions under a lock and runs them outside it, taking the whole waiting list at once.
 */
#include "platform/ads/FrameQueue.h"

#include <exception>
#include <utility>

namespace zuvy {

void FrameQueue::post(Action action) {
    // An empty function would throw when drained, so it never enters the queue.
    if (!action) return;
    const std::lock_guard guard(mutex_);
    actions_.push_back(std::move(action));
}

std::size_t FrameQueue::pending() const {
    const std::lock_guard guard(mutex_);
    return actions_.size();
}

std::size_t FrameQueue::drain(const ErrorSink& onError) {
    std::vector<Action> batch;
    {
        const std::lock_guard guard(mutex_);
        // With the list swapped out, an action can call post() without deadlocking on the mutex.
        batch.swap(actions_);
    }
    for (Action& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            if (onError) onError(e.what());
        } catch (...) {
            if (onError) onError("unknown error");
        }
    }
    // Actions that threw are counted too.
    return batch.size();
}

void FrameQueue::clear() {
    std::vector<Action> dropped;  // destroyed after the lock: actions may own anything
    const std::lock_guard guard(mutex_);
    dropped.swap(actions_);
}

}  // namespace zuvy
