/*
 * Turns colliders into the flat vertex, index and flag arrays that the mesh builder reads.
 * addCollider reduces a usable shape to an oriented box, and addBox appends that box as 8 vertices
 * and 12 triangles while widening the bounds. Obstacle flags run parallel to the triangles, one
 * for every three indices.
 */
#include "platform/navigation/NavGeometry.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace zuvy {

void NavGeometry::addCollider(const Collider& collider, bool obstacle) {
    const ColliderShape shape = collider.worldShape();
    if (!shape.usable() || !collider.sizeError().empty()) return;
    const Transform& t = collider.transform();
    const Quat rotation = t.rotation();
    addBox(t.position() + rotation * shape.center, rotation, shape.boundsHalfExtents(), obstacle);
}

void NavGeometry::addBox(const Vec3& center, const Quat& rotation, const Vec3& half, bool obstacle) {
    // Taken before the corners go in, so the indices below point at this box's own vertices.
    const int base = vertexCount();
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the sign of x, y and z: corner 5 is (+x, -y, +z).
        const Vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
        const Vec3 p = center + rotation * corner;
        vertices_.insert(vertices_.end(), {p.x, p.y, p.z});
        min_ = glm::min(min_, p);
        max_ = glm::max(max_, p);
    }
    // Each face as corner indices, and the axis it faces along.
    struct Face {
        int a, b, c, d;
        Vec3 outward;
    };
    static const Face faces[] = {
        {0, 2, 6, 4, Vec3(-1, 0, 0)}, {1, 3, 7, 5, Vec3(1, 0, 0)},  {0, 1, 5, 4, Vec3(0, -1, 0)},
        {2, 3, 7, 6, Vec3(0, 1, 0)},  {0, 1, 3, 2, Vec3(0, 0, -1)}, {4, 5, 7, 6, Vec3(0, 0, 1)},
    };
    auto vertex = [&](int i) {
        const std::size_t at = static_cast<std::size_t>(base + i) * 3;
        return Vec3(vertices_[at], vertices_[at + 1], vertices_[at + 2]);
    };
    auto triangle = [&](int a, int b, int c, const Vec3& outward) {
        // The builder tells ground from wall by the winding, so every
        // triangle is wound to face out of the box.
        const Vec3 n = glm::cross(vertex(b) - vertex(a), vertex(c) - vertex(a));
        // For an unrotated box with half extents of 1, corners 0, 2, 6 give the normal (4, 0, 0)
        // against the outward (-1, 0, 0), so the order becomes 0, 6, 2.
        if (glm::dot(n, rotation * outward) < 0) std::swap(b, c);
        triangles_.insert(triangles_.end(), {base + a, base + b, base + c});
        obstacle_.push_back(obstacle);
        if (!obstacle) ++walkableTriangles_;
    };
    for (const Face& f : faces) {
        triangle(f.a, f.b, f.c, f.outward);
        triangle(f.a, f.c, f.d, f.outward);
    }
}

}  // namespace zuvy
