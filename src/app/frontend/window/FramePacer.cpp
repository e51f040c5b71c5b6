#include "app/frontend/window/FramePacer.h"

#include <thread>

namespace zuvy::frontend {

void FramePacer::setRate(double perSecond) {
    if (perSecond == rate_) return;
    rate_ = perSecond > 0 ? perSecond : 0;
    period_ = rate_ > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_))
                        : Clock::duration{};
    next_ = {};
}

FramePacer::Clock::duration FramePacer::afterSwap() {
    const Clock::duration wait = waitAt(Clock::now());
    if (wait > Clock::duration{}) std::this_thread::sleep_for(wait);
    return wait;
}

FramePacer::Clock::duration FramePacer::waitAt(Clock::time_point now) {
    if (period_ == Clock::duration{}) return {};
    // The first frame, or one more than a frame late: the beat starts again
    // from here rather than hurrying to catch up.
    if (next_ == Clock::time_point{} || now - next_ > period_) {
        next_ = now + period_;
        return {};
    }
    if (now >= next_) {
        // A little late: the next deadline keeps the beat instead of drifting.
        next_ += period_;
        return {};
    }
    const Clock::duration wait = next_ - now;
    next_ += period_;
    return wait;
}

}  // namespace zuvy::frontend
