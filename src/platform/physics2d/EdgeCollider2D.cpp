/*
 * Builds an open chain of edges in scaled object axes and names the first pair of points too close
 * to make an edge. The 2D world asks for the error first and builds the chain when there is none.
 */
#include "platform/physics2d/EdgeCollider2D.h"

#include "platform/core/NumberText.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

namespace {
// Points closer than this make an edge the physics library cannot use.
constexpr float kShortestEdge = 0.01f;
}  // namespace

Collider2DShape EdgeCollider2D::worldShape() const {
    const Vec2 scale = planarScale();
    Collider2DShape shape;
    shape.kind = Collider2DShape::Kind::Chain;
    shape.offset = offset * scale;
    shape.points.reserve(points.size());
    // The offset is already inside each point, so whoever builds the chain must not add
    // shape.offset again.
    for (const Vec2& p : points) shape.points.push_back((p + offset) * scale);
    return shape;
}

std::string EdgeCollider2D::sizeError() const {
    if (points.size() < 2) return "needs at least 2 points, has " + std::to_string(points.size());
    const Vec2 scale = glm::abs(planarScale());
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Lengths are measured after scaling: points 0.5 apart at scale 0.01 end up 0.005 apart
        // and are refused.
        if (glm::length((points[i] - points[i - 1]) * scale) < kShortestEdge)
            return "points " + std::to_string(i - 1) + " and " + std::to_string(i) + " (" + vectorText(points[i]) +
                   ") are closer than " + numberText(kShortestEdge);
    }
    return {};
}

ZUVY_REGISTER(EdgeCollider2D) { cls.base<Collider2D>().field("points", &EdgeCollider2D::points); }

}  // namespace zuvy
