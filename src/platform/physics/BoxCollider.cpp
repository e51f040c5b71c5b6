/*
 * Turns a box's edge lengths and the object's scale into a collision shape, and words the error
 * for a size that cannot form one.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/NumberText.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

ColliderShape BoxCollider::worldShape() const {
    const Vec3 scale = absoluteScale();
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    // Half of each edge: size 2 at scale 3 gives 3.
    shape.halfExtents = size * scale * 0.5f;
    shape.center = center * transform().lossyScale();
    return shape;
}

std::string BoxCollider::sizeError() const {
    // Tests for good values, so a NaN edge is reported too.
    if (size.x > 0 && size.y > 0 && size.z > 0) return {};
    return "size " + vectorText(size) + " must be positive on every axis";
}

ZUVY_REGISTER(BoxCollider) { cls.base<Collider>().field("size", &BoxCollider::size); }

}  // namespace zuvy
