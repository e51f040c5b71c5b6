/*
 * Gives the calendar time, either the system's or a pinned one that advance() and the engine's
 * frames can move on. Sums saturate instead of overflowing, and reads are clamped to the supported
 * range.
 */
#include "platform/engine/WallClock.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"

namespace zuvy {

namespace {

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Only operands of the same sign can overflow, so the sign of b picks the limit.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace

std::int64_t WallClock::nowUnixSeconds() const {
    std::int64_t seconds = 0;
    if (pinned_) {
        seconds = *pinned_;
    } else {
        // Whole seconds from the system: its clock in nanoseconds would already have wrapped.
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        seconds = static_cast<std::int64_t>(now.tv_sec);
    }
    return std::clamp(seconds, kEarliestUnixSeconds, kLatestUnixSeconds);
}

void WallClock::advance(std::int64_t seconds) {
    if (!pinned_) return;
    *pinned_ = saturatingAdd(*pinned_, seconds);
    // frame() works pinned_ out from start_ again, so without this the next followed frame would
    // undo the advance.
    start_ = saturatingAdd(start_, seconds);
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
    // Flooring the running total keeps the fractions: from 1000, frames of 0.4 s give 1000, 1000,
    // 1001.
    pinned_ = saturatingAdd(start_, static_cast<std::int64_t>(std::floor(elapsed_)));
}

std::unique_ptr<WallClock> DefaultService<WallClock>::create(Engine& engine) {
    return std::make_unique<WallClock>(&engine.clock());
}

}  // namespace zuvy
