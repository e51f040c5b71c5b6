/*
 * Gives the 2D world a circle scaled to world units, and says why a configured radius makes no
 * circle.
 */
#include "platform/physics2d/CircleCollider2D.h"

#include <algorithm>

#include "platform/core/NumberText.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

Collider2DShape CircleCollider2D::worldShape() const {
    const Vec2 scale = planarScale();
    Collider2DShape shape;
    shape.kind = Collider2DShape::Kind::Circle;
    // The larger axis wins, so the circle stays round: radius 0.5 at scale (-4, 2) gives 2. The
    // offset below keeps the sign.
    shape.radius = radius * std::max(std::abs(scale.x), std::abs(scale.y));
    shape.offset = offset * scale;
    return shape;
}

std::string CircleCollider2D::sizeError() const {
    if (radius > 0) return {};
    return "radius " + numberText(radius) + " must be positive";
}

ZUVY_REGISTER(CircleCollider2D) { cls.base<Collider2D>().field("radius", &CircleCollider2D::radius); }

}  // namespace zuvy
