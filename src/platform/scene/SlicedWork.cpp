/*
 * Runs a function on a second thread in strict turns with its caller: turn_, guarded by mutex_ and
 * signalled through changed_, says which side may go on. run() passes the turn and blocks until
 * pause() or the end of body() passes it back.
 */
#include "platform/scene/SlicedWork.h"

namespace zuvy {

SlicedWork::SlicedWork(std::function<void(const PausePoint&)> work)
    : thread_([this, work = std::move(work)] { body(work); }) {}

// Handing over the turn with abandon_ set also wakes work that never started, which body() then
// skips; the join waits until the lock is released.
SlicedWork::~SlicedWork() {
    {
        std::unique_lock lock(mutex_);
        if (!done_) {
            abandon_ = true;
            handTo(Turn::Work, lock);
        }
    }
    thread_.join();
}

void SlicedWork::body(const std::function<void(const PausePoint&)>& work) {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return turn_ == Turn::Work; });
    }
    std::exception_ptr error;
    if (!abandon_) {
        try {
            work([this] { pause(); });
        } catch (const Abandoned&) {
        } catch (...) {
            error = std::current_exception();
        }
    }
    const std::lock_guard lock(mutex_);
    error_ = error;
    done_ = true;
    turn_ = Turn::Caller;
    changed_.notify_all();
}

void SlicedWork::pause() {
    std::unique_lock lock(mutex_);
    if (!abandon_ && std::chrono::steady_clock::now() < sliceEnd_) return;
    if (!abandon_) {
        turn_ = Turn::Caller;
        changed_.notify_all();
        changed_.wait(lock, [this] { return turn_ == Turn::Work; });
    }
    if (abandon_) throw Abandoned{};
}

bool SlicedWork::run(std::chrono::microseconds slice) {
    std::unique_lock lock(mutex_);
    if (done_) return true;
    const auto now = std::chrono::steady_clock::now();
    // Adding the largest duration to now would overflow, so finish() gets the latest time point as
    // its deadline.
    sliceEnd_ = slice == std::chrono::microseconds::max() ? std::chrono::steady_clock::time_point::max() : now + slice;
    handTo(Turn::Work, lock);
    return done_;
}

void SlicedWork::handTo(Turn turn, std::unique_lock<std::mutex>& lock) {
    turn_ = turn;
    changed_.notify_all();
    changed_.wait(lock, [this] { return turn_ == Turn::Caller; });
}

}  // namespace zuvy
