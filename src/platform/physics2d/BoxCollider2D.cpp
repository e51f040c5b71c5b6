/*
 * Gives the 2D world a box scaled to world units, and says why a configured size makes no box.
 */
#include "platform/physics2d/BoxCollider2D.h"

#include "platform/core/NumberText.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

Collider2DShape BoxCollider2D::worldShape() const {
    const Vec2 scale = planarScale();
    Collider2DShape shape;
    shape.kind = Collider2DShape::Kind::Box;
    // Extents drop the scale's sign while the offset keeps it, so a mirrored object mirrors its
    // offset: size (2, 1) at scale (-3, 1) gives half extents (3, 0.5).
    shape.halfExtents = size * glm::abs(scale) * 0.5f;
    shape.offset = offset * scale;
    return shape;
}

std::string BoxCollider2D::sizeError() const {
    if (size.x > 0 && size.y > 0) return {};
    return "size " + vectorText(size) + " must be positive on both axes";
}

ZUVY_REGISTER(BoxCollider2D) { cls.base<Collider2D>().field("size", &BoxCollider2D::size); }

}  // namespace zuvy
