#pragma once

#include "platform/core/Math.h"

namespace zuvy {

// The shape a collider puts into the world, in world units (the object's
// scale already applied). The physics backend and the navigation builder both
// read it, so neither needs to know the collider classes.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                 // sphere and capsule
    float height = 2.0f;                 // capsule, end to end with its caps
    int axis = 1;                        // capsule: 0 x, 1 y, 2 z (object axes)
    Vec3 center{0, 0, 0};                // from the object's origin, in its own axes

    // Every extent positive: a shape the world can take.
    bool usable() const;
    // Half size of the box that bounds the shape, in the shape's own axes.
    Vec3 boundsHalfExtents() const;

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

}  // namespace zuvy
