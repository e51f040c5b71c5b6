/*
 * Turns a sphere's radius and center into world units for the physics world and explains a radius
 * that makes no shape.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/core/NumberText.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

ColliderShape SphereCollider::worldShape() const {
    const Vec3 scale = absoluteScale();
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    // A sphere stays round under uneven scale: radius 0.5 at scale (1, 3, 2) becomes 1.5.
    shape.radius = radius * std::max({scale.x, scale.y, scale.z});
    shape.center = center * transform().lossyScale();
    return shape;
}

std::string SphereCollider::sizeError() const {
    if (radius > 0) return {};
    return "radius " + numberText(radius) + " must be positive";
}

ZUVY_REGISTER(SphereCollider) { cls.base<Collider>().field("radius", &SphereCollider::radius); }

}  // namespace zuvy
