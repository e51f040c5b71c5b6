#pragma once

#include "platform/core/Math.h"

namespace zuvy {

// A 2D collider's shape in world units, the object's scale applied.
struct Collider2DShape {
    enum class Kind { Box, Circle };

    Kind kind = Kind::Box;
    Vec2 halfExtents{0.5f, 0.5f};
    float radius = 0.5f;
    Vec2 offset{0, 0};  // from the object's origin, in its own axes

    bool usable() const { return kind == Kind::Box ? halfExtents.x > 0 && halfExtents.y > 0 : radius > 0; }
    friend bool operator==(const Collider2DShape&, const Collider2DShape&) = default;
};

}  // namespace zuvy
