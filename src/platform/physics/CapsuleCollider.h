#pragma once

#include "platform/physics/Collider.h"

namespace zuvy {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included; below twice the radius it is a sphere
    int axis = 1;         // the long axis: 0 x, 1 y, 2 z

    ColliderShape worldShape() const override;
    std::string sizeError() const override;
};

// The capsule of a collider with the object's scale applied: the radius
// takes the larger scale across the long axis, the height the one along it.
ColliderShape scaledCapsule(float radius, float height, int axis, const Vec3& center, const Vec3& scale);

}  // namespace zuvy
