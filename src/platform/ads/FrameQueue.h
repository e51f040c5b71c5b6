#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace zuvy {

// Work handed from other threads to the frame loop: the ad network's
// callbacks post here, and the frame thread runs them in arrival order.
// Posting and draining take the same lock.
class FrameQueue {
public:
    using Action = std::function<void()>;
    using ErrorSink = std::function<void(const std::string& message)>;

    // Any thread.
    void post(Action action);
    std::size_t pending() const;

    // Frame thread. Runs what was posted before the call; what those actions
    // (or other threads meanwhile) post waits for the next drain. An action
    // that throws goes to `onError` and the rest still run. Returns how many ran.
    std::size_t drain(const ErrorSink& onError = {});
    // Drops what is waiting (a program restart: it belonged to the old run).
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Action> actions_;
};

}  // namespace zuvy
