#pragma once

#include <cstdint>

namespace zuvy::frontend {

// The window's frame time. Real time between frames, rounded to a tenth
// of a millisecond so that a recorded session writes short, exact frame
// lengths, and capped so a stall (a dragged window, a breakpoint) does not
// turn into one giant step.
class FrameClock {
public:
    static constexpr float kMinFrame = 0.0001f;
    static constexpr float kMaxFrame = 0.1f;

    // Seconds since the previous tick (the first tick gives 1/60).
    float tick();
    // What tick() makes of a measured length.
    static float quantise(double seconds);

private:
    std::uint64_t last_ = 0;
};

}  // namespace zuvy::frontend
