#include "platform/ads/AdWorker.h"

#include <exception>
#include <utility>

namespace zuvy {

AdWorker::AdWorker(bool ownThread) {
    if (ownThread) thread_ = std::thread([this] { run(); });
}

AdWorker::~AdWorker() { stop(); }

void AdWorker::post(double due, Job job) {
    // No wake-up: nothing posted now may run before the next advanceTo(), which wakes the thread.
    const std::lock_guard guard(mutex_);
    jobs_.push_back(Entry{due, nextOrder_++, epoch_ + 1, std::move(job)});
}

double AdWorker::now() const {
    const std::lock_guard guard(mutex_);
    return now_;
}

void AdWorker::advanceTo(double seconds) {
    std::unique_lock lock(mutex_);
    if (seconds > now_) now_ = seconds;
    ++epoch_;
    if (stopping_) return;
    // Most frames nothing falls due: the thread sleeps on, and the frame pays for a scan of a few jobs.
    if (nextRunnable() < 0 && !busy_) return;
    if (!thread_.joinable()) {
        // A job that advances the clock only moves it, as it does on the worker.
        if (!inlineJob_) runDue(lock);
        return;
    }
    wake_.notify_one();
    if (onWorkerThread()) return;
    idle_.wait(lock, [this] { return stopping_ || (!busy_ && nextRunnable() < 0); });
}

std::uint64_t AdWorker::wakeups() const {
    const std::lock_guard guard(mutex_);
    return wakeups_;
}

std::vector<std::string> AdWorker::takeErrors() {
    const std::lock_guard guard(mutex_);
    return std::exchange(errors_, {});
}

void AdWorker::reset() {
    std::vector<Entry> dropped;  // destroyed after the lock: jobs hold the game's callbacks
    {
        const std::lock_guard guard(mutex_);
        dropped.swap(jobs_);
        now_ = 0;
        errors_.clear();
    }
}

void AdWorker::stop() {
    {
        const std::lock_guard guard(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    idle_.notify_all();
    if (thread_.joinable()) {
        // Only a job that drops the last owner of the network ends up here on the worker.
        if (onWorkerThread()) {
            thread_.detach();
        } else {
            thread_.join();
        }
    }
    std::vector<Entry> dropped;
    const std::lock_guard guard(mutex_);
    dropped.swap(jobs_);
}

long AdWorker::nextRunnable() const {
    long best = -1;
    for (std::size_t i = 0; i < jobs_.size(); ++i) {
        const Entry& e = jobs_[i];
        if (e.epoch > epoch_ || e.due > now_) continue;
        if (best < 0) {
            best = static_cast<long>(i);
            continue;
        }
        const Entry& b = jobs_[static_cast<std::size_t>(best)];
        if (e.due < b.due || (e.due == b.due && e.order < b.order)) best = static_cast<long>(i);
    }
    return best;
}

void AdWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        while (!stopping_ && nextRunnable() < 0) {
            wake_.wait(lock);
            ++wakeups_;
        }
        if (stopping_) return;
        const auto index = static_cast<std::size_t>(nextRunnable());
        Job job = std::move(jobs_[index].job);
        jobs_.erase(jobs_.begin() + static_cast<std::ptrdiff_t>(index));
        busy_ = true;
        lock.unlock();
        std::string error = runJob(job);
        lock.lock();
        if (!error.empty()) errors_.push_back(std::move(error));
        busy_ = false;
        if (nextRunnable() < 0) idle_.notify_all();
    }
}

void AdWorker::runDue(std::unique_lock<std::mutex>& lock) {
    for (long index = nextRunnable(); index >= 0 && !stopping_; index = nextRunnable()) {
        Job job = std::move(jobs_[static_cast<std::size_t>(index)].job);
        jobs_.erase(jobs_.begin() + index);
        inlineJob_ = true;
        lock.unlock();
        std::string error = runJob(job);
        lock.lock();
        inlineJob_ = false;
        if (!error.empty()) errors_.push_back(std::move(error));
    }
}

std::string AdWorker::runJob(Job& job) {
    std::string error;
    try {
        job();
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error";
    }
    job = nullptr;
    return error;
}

}  // namespace zuvy
