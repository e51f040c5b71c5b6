/*
 * Tells whether a shape has a usable size and how large its bounding box is.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>

namespace zuvy {

bool ColliderShape::usable() const {
    switch (kind) {
        case Kind::Box: return halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0;
        case Kind::Sphere: return radius > 0;
        case Kind::Capsule: return radius > 0 && height > 0 && axis >= 0 && axis <= 2;
    }
    return false;
}

Vec3 ColliderShape::boundsHalfExtents() const {
    switch (kind) {
        case Kind::Box: return halfExtents;
        case Kind::Sphere: return Vec3(radius);
        case Kind::Capsule: {
            Vec3 half(radius);
            // Height 2 and radius 0.5 give 1 along the axis; a height below the diameter falls
            // back to the radius.
            half[axis] = std::max(radius, height * 0.5f);
            return half;
        }
    }
    return Vec3(0);
}

}  // namespace zuvy
