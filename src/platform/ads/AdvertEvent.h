#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace zuvy {

// An event of an advert. The game subscribes on the frame thread; the network
// raises it on its own thread, so subscribers must hand the work over (see
// FrameQueue) instead of touching game state.
template <class... Args>
class AdvertEvent {
public:
    using Handler = std::function<void(Args...)>;

    void subscribe(Handler handler) {
        const std::lock_guard guard(mutex_);
        handlers_.push_back(std::move(handler));
    }
    void clear() {
        std::vector<Handler> old;
        {
            const std::lock_guard guard(mutex_);
            old.swap(handlers_);
        }
    }
    bool empty() const {
        const std::lock_guard guard(mutex_);
        return handlers_.empty();
    }

    // Called by the network. Handlers run outside the lock, so one may
    // subscribe more. One that throws does not keep the others from running;
    // the first error is rethrown once all have run.
    template <class... Values>
    void raise(Values&&... values) const {
        std::vector<Handler> copy;
        {
            const std::lock_guard guard(mutex_);
            copy = handlers_;
        }
        std::exception_ptr first;
        for (const auto& handler : copy) {
            try {
                handler(values...);
            } catch (...) {
                if (!first) first = std::current_exception();
            }
        }
        if (first) std::rethrow_exception(first);
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

}  // namespace zuvy
