/*
 * Gives calendar time in whole seconds from the system clock, unless a pinned value stands in for
 * it. When following frames, each frame rewrites that pinned value.
 */
#include "platform/time/WallClock.h"

#include <chrono>
#include <cmath>

#include "platform/engine/Engine.h"

namespace zuvy {

std::int64_t WallClock::nowUnixSeconds() const {
    if (pinned_) return *pinned_;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void WallClock::followFrames(std::int64_t unixSeconds) {
    pinned_ = unixSeconds;
    following_ = true;
    start_ = unixSeconds;
    elapsed_ = 0;
}

void WallClock::frame() {
    if (!following_ || !frames_) return;
    elapsed_ += frames_->unscaledDeltaTime();
    // Recomputed from the start, so fractions of a second carry over: 100 plus 2.7 elapsed reads
    // 102.
    pinned_ = start_ + static_cast<std::int64_t>(std::floor(elapsed_));
}

std::unique_ptr<WallClock> DefaultService<WallClock>::create(Engine& engine) {
    return std::make_unique<WallClock>(&engine.clock());
}

}  // namespace zuvy
