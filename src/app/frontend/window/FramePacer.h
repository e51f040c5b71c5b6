#pragma once

#include <chrono>

namespace zuvy::frontend {

// Keeps the loop to a frame rate when showing a picture does not wait for
// the display by itself (a driver that ignores vsync, a software renderer):
// without it the loop draws as fast as it can, on every core the renderer
// has, for pictures nobody sees.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Pictures a second; 0 leaves the loop unpaced.
    void setRate(double perSecond);
    double rate() const { return rate_; }

    // Right after the swap: waits out the rest of the frame when the loop
    // is early for it; a swap that waited for the display, or a frame that
    // took longer, is not early and waits for nothing. Returns the wait.
    Clock::duration afterSwap();
    // The same at `now` without the sleep (tests, with a clock of their own).
    Clock::duration waitAt(Clock::time_point now);

private:
    double rate_ = 0;
    Clock::duration period_{};
    Clock::time_point next_{};
};

}  // namespace zuvy::frontend
