/*
 * Runs glibc's heap trim on one background thread that sleeps until asked; with other C libraries
 * the request does nothing. The mutex guards both flags, and the condition variable wakes the
 * worker.
 */
#include "platform/core/FreedMemory.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zuvy {

namespace {

#if defined(__GLIBC__)
class Trimmer {
public:
    ~Trimmer() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (worker_.joinable()) worker_.join();
    }
    void ask() {
        {
            const std::lock_guard lock(mutex_);
            asked_ = true;
            // The thread starts with the first request and is reused afterwards.
            if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
        }
        wake_.notify_one();
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || asked_; });
            if (stopping_) return;
            // Cleared before unlocking, so a request arriving during the trim sets it again and is
            // not lost.
            asked_ = false;
            lock.unlock();
            // Every arena, and the free pages in the middle of each, not only the top.
            malloc_trim(0);
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool asked_ = false;
    bool stopping_ = false;
    std::thread worker_;
};
#endif

}  // namespace

void returnFreedMemory() {
#if defined(__GLIBC__)
    // Being static, it is destroyed at normal exit, where the destructor joins the worker.
    static Trimmer trimmer;
    trimmer.ask();
#endif
}

}  // namespace zuvy
