#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace zuvy {

// A long piece of frame-thread work done a slice a frame: it runs on a thread
// of its own, but only while the caller waits in run(), so it never runs
// beside the frame and may touch what only the frame thread touches. The
// work calls its pause point where it may stop; there it gives the turn
// back once its slice is used up.
class SlicedWork {
public:
    using PausePoint = std::function<void()>;
    explicit SlicedWork(std::function<void(const PausePoint&)> work);
    // Work not finished is abandoned: its pause point throws, unwinding it.
    ~SlicedWork();
    SlicedWork(const SlicedWork&) = delete;
    SlicedWork& operator=(const SlicedWork&) = delete;

    // Lets the work run until it passes a pause point after `slice`, or
    // ends. Returns whether it has ended.
    bool run(std::chrono::microseconds slice);
    // Runs the work to its end.
    void finish() { run(std::chrono::microseconds::max()); }
    bool done() const { return done_; }
    // What the work threw, once it has ended; null when it ended well.
    std::exception_ptr error() const { return error_; }

private:
    struct Abandoned {};
    enum class Turn { Caller, Work };
    void body(const std::function<void(const PausePoint&)>& work);
    void pause();
    void handTo(Turn turn, std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable changed_;
    Turn turn_ = Turn::Caller;
    bool abandon_ = false;
    bool done_ = false;
    std::exception_ptr error_;
    std::chrono::steady_clock::time_point sliceEnd_;
    std::thread thread_;
};

}  // namespace zuvy
