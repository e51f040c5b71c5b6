/*
 * Builds the scaled capsule for capsule colliders and character motors, and words the error for
 * dimensions that cannot form one.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/core/NumberText.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

ColliderShape scaledCapsule(float radius, float height, int axis, const Vec3& center, const Vec3& scale) {
    const Vec3 s = glm::abs(scale);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.axis = axis;
    // Any other axis would index the scale out of bounds below.
    if (axis < 0 || axis > 2) return shape;
    // For axis 1 these are 2 and 0, so z and x.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    shape.radius = radius * across;
    // The height includes both caps: radius 0.5 and height 2 at scale (3, 1, 1) give radius 1.5
    // and height 3, a sphere.
    shape.height = std::max(height * s[axis], 2 * shape.radius);
    // Uses the signed scale, so mirroring flips the offset.
    shape.center = center * scale;
    return shape;
}

ColliderShape CapsuleCollider::worldShape() const {
    return scaledCapsule(radius, height, axis, center, transform().lossyScale());
}

std::string CapsuleCollider::sizeError() const {
    if (radius <= 0) return "radius " + numberText(radius) + " must be positive";
    if (height <= 0) return "height " + numberText(height) + " must be positive";
    if (axis < 0 || axis > 2) return "axis " + std::to_string(axis) + " must be 0, 1 or 2";
    return {};
}

ZUVY_REGISTER(CapsuleCollider) {
    cls.base<Collider>()
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("axis", &CapsuleCollider::axis);
}

}  // namespace zuvy
