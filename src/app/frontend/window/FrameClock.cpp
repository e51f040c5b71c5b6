/*
 * Turns SDL's performance counter into frame lengths: tick() measures the time since its previous
 * call, kept in last_, and quantise() clamps and rounds it.
 */
#include "app/frontend/window/FrameClock.h"
#include "platform/core/CharConv.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace zuvy::frontend {

float FrameClock::quantise(double seconds) {
    // Counted in tenths of a millisecond: 0.016683 s becomes 167 and reads back as 0.0167, while a
    // 0.25 s stall is clamped to 1000, or 0.1.
    const double tenths =
        std::round(std::clamp(seconds, static_cast<double>(kMinFrame), static_cast<double>(kMaxFrame)) * 10000.0);
    // Through text, as a scenario line is read back, so both give the same float.
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.4f", tenths / 10000.0);
    float value = 1.0f / 60.0f;
    if (length > 0 && length < static_cast<int>(sizeof buffer)) fromChars(buffer, buffer + length, value);
    return value;
}

float FrameClock::tick() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // Zero means no tick yet, so there is no earlier reading to subtract.
    if (last_ == 0) {
        last_ = now;
        return 1.0f / 60.0f;
    }
    const double seconds = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    return quantise(seconds);
}

}  // namespace zuvy::frontend
