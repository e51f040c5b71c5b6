#include "platform/time/WallClock.h"

#include <chrono>

namespace zuvy {

std::int64_t WallClock::nowUnixSeconds() const {
    if (pinned_) return *pinned_;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::unique_ptr<WallClock> DefaultService<WallClock>::create(Engine&) { return std::make_unique<WallClock>(); }

}  // namespace zuvy
