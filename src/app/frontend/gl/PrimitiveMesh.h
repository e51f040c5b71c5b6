#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace zuvy::frontend {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

// The geometry of one primitive shape in its own unit size: box 1 on each
// side, sphere 1 across, capsule and cylinder 1 across and 2 tall, plane
// 10 by 10 facing up, quad 1 by 1 facing -z. These match the sizes the
// colliders assume, so a unit-scaled object looks as big as it collides.
struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    Vec3 boundsMin{0, 0, 0};
    Vec3 boundsMax{0, 0, 0};

    // `detail` 1 for shapes seen up close, 0 for the far and the small: a
    // software renderer pays for every triangle, seen or not.
    static PrimitiveMesh build(MeshPrimitive primitive, int detail = 1);

    // One flat face with corners a, b, c, d in turn (uv (0,0), (1,0), (1,1),
    // (0,1)), as two triangles; the bounds grow to hold it.
    void addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal);
};

}  // namespace zuvy::frontend
