#pragma once

#include "platform/core/Math.h"
#include "platform/ui/ScreenRect.h"

namespace zuvy::frontend {

// The on-screen stick: a press in the lower-left part of the screen that
// the UI did not take puts the stick's centre there, dragging moves the
// knob, and the knob's offset is the stick's value. Both a finger and a
// held mouse button drive it.
class TouchStick {
public:
    // Where a press may start the stick on a screen of that size.
    static ScreenRect zone(const Vec2& screen);
    // The knob's reach in pixels.
    static float radius(const Vec2& screen);

    // True when the press at `p` took the stick.
    bool press(const Vec2& p, const Vec2& screen);
    void move(const Vec2& p);
    void release();

    bool active() const { return active_; }
    const Vec2& centre() const { return centre_; }
    Vec2 knob() const { return centre_ + value_ * reach_; }
    // -1..1 on each axis, inside the unit circle; y up.
    const Vec2& value() const { return value_; }

private:
    bool active_ = false;
    Vec2 centre_{0, 0};
    Vec2 value_{0, 0};
    float reach_ = 1;
};

}  // namespace zuvy::frontend
