#pragma once

#include <exception>
#include <utility>
#include "platform/time/Coroutine.h"

namespace zuvy {

// A timed sequence: a coroutine that waits on game time. Write
//     Sequence EndLevelDelayed(float delay) { hide(); co_await seconds(delay); show(); }
// and start it with Component::startSequence. The scheduler resumes it once
// its wait is over, so a time scale of 0 holds it.
class Sequence {
public:
    struct promise_type {
        float pendingDelay = 0;  // the wait the sequence is suspended on
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { destroy(); }

    // Hands the coroutine to its new owner (the scheduler).
    Handle release() { return std::exchange(handle_, {}); }

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// `co_await seconds(s)`: resume after s seconds of game time (at the first
// frame that reaches it). `co_await nextFrame()`: resume next frame.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().pendingDelay = seconds; }
    void await_resume() const noexcept {}
};
inline WaitSeconds seconds(float s) { return WaitSeconds{s}; }
inline WaitSeconds nextFrame() { return WaitSeconds{0}; }

}  // namespace zuvy
