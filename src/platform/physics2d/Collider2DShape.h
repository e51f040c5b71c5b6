#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace zuvy {

// A 2D collider's shape in world units, the object's scale applied.
struct Collider2DShape {
    // A chain is an open line of edges through `points`, solid on its left.
    enum class Kind { Box, Circle, Chain };

    Kind kind = Kind::Box;
    Vec2 halfExtents{0.5f, 0.5f};
    float radius = 0.5f;
    Vec2 offset{0, 0};         // from the object's origin, in its own axes
    std::vector<Vec2> points;  // a chain's, in the object's axes, offset applied

    bool usable() const {
        switch (kind) {
            case Kind::Box: return halfExtents.x > 0 && halfExtents.y > 0;
            case Kind::Circle: return radius > 0;
            case Kind::Chain: return points.size() >= 2;
        }
        return false;
    }
    friend bool operator==(const Collider2DShape&, const Collider2DShape&) = default;
};

}  // namespace zuvy
