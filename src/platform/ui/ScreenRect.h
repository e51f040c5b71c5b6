#pragma once

#include "platform/core/Math.h"

namespace zuvy {

// An axis-aligned rectangle in screen pixels (origin bottom-left, y up).
struct ScreenRect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so neighbouring buttons leave no gap.
    bool contains(const Vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace zuvy
