#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Threads.h"

namespace zuvy {

// The simulated network's own thread. Jobs wait for a due time on the
// network's clock, and run only while the frame thread is inside advanceTo():
// callbacks still come from another thread, as a real network's do, yet a
// run of the game lands them in the same frame every time. Without a thread
// of its own (a build without threads) advanceTo() runs the due jobs
// itself, in the same order: the same frames see the same callbacks.
class AdWorker {
public:
    using Job = std::function<void()>;

    explicit AdWorker(bool ownThread = kOwnThreads);
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    // Runs `job` at the first advanceTo() after this call that reaches `due`.
    void post(double due, Job job);
    // The network's clock, in seconds, as of the last advanceTo().
    double now() const;
    // Moves the clock forward to `seconds` and returns once every job that is
    // due and was posted before this call has run. From the worker itself it
    // only moves the clock: waiting there would wait for itself.
    void advanceTo(double seconds);
    void flush() { advanceTo(now()); }
    // How often the thread woke from its sleep: only when something fell due
    // (or at stop), never for a frame where nothing happens.
    std::uint64_t wakeups() const;
    // What escaped from jobs since the last call, one line each.
    std::vector<std::string> takeErrors();
    // Drops every waiting job and sets the clock back to 0.
    void reset();
    void stop();
    bool onWorkerThread() const {
        return thread_.joinable() ? std::this_thread::get_id() == thread_.get_id() : inlineJob_;
    }

private:
    struct Entry {
        double due;
        std::uint64_t order;
        std::uint64_t epoch;  // the first advanceTo() that may run it
        Job job;
    };

    void run();
    // Runs the due jobs on the calling thread. Call with the mutex held.
    void runDue(std::unique_lock<std::mutex>& lock);
    // Runs one job and keeps what escaped from it. Call without the mutex.
    std::string runJob(Job& job);
    // Index of the job to run next, or -1. Call with the mutex held.
    long nextRunnable() const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Entry> jobs_;  // a handful at a time: a scan beats a heap here
    double now_ = 0;
    std::uint64_t epoch_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t wakeups_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    bool inlineJob_ = false;  // without a thread: a job is running inside advanceTo()
    std::vector<std::string> errors_;
    std::thread thread_;  // last: started once everything above exists
};

}  // namespace zuvy
