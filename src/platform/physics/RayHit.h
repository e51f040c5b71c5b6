#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace zuvy {

class Collider;

// The nearest collider a ray met.
struct RayHit {
    Handle<Collider> collider;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
};

}  // namespace zuvy
