/*
 * Maps a drag to a stick value: press() fixes the centre and reach, move() measures from them, and
 * release() zeroes the value but leaves both.
 */
#include "app/frontend/input/TouchStick.h"

#include <algorithm>

namespace zuvy::frontend {

ScreenRect TouchStick::zone(const Vec2& screen) { return {{0, 0}, {screen.x * 0.45f, screen.y * 0.65f}}; }

float TouchStick::radius(const Vec2& screen) { return std::max(24.0f, std::min(screen.x, screen.y) * 0.11f); }

bool TouchStick::press(const Vec2& p, const Vec2& screen) {
    if (!zone(screen).contains(p)) return false;
    active_ = true;
    centre_ = p;
    value_ = Vec2(0, 0);
    reach_ = radius(screen);
    return true;
}

void TouchStick::move(const Vec2& p) {
    if (!active_) return;
    Vec2 v = (p - centre_) / reach_;
    const float length = glm::length(v);
    // With a reach of 80, a 120-pixel drag gives length 1.5, cut to 1; a zero length never reaches
    // the division.
    if (length > 1) v /= length;
    value_ = v;
}

void TouchStick::release() {
    active_ = false;
    value_ = Vec2(0, 0);
}

}  // namespace zuvy::frontend
