#include <gtest/gtest.h>

#include "app/frontend/gl/PrimitiveMesh.h"

namespace zuvy::frontend {
namespace {

struct Case {
    MeshPrimitive primitive;
    Vec3 size;  // the extent the colliders assume for a unit scale
};

class PrimitiveMeshTest : public ::testing::TestWithParam<Case> {};

TEST_P(PrimitiveMeshTest, HasItsUnitSizeAndFacesOutwardAtEveryDetail) {
    const Case c = GetParam();
    for (int detail : {0, 1}) {
        SCOPED_TRACE(detail);
        const PrimitiveMesh m = PrimitiveMesh::build(c.primitive, detail);
        const Vec3 size = m.boundsMax - m.boundsMin;
        EXPECT_NEAR(size.x, c.size.x, 1e-4f);
        EXPECT_NEAR(size.y, c.size.y, 1e-4f);
        EXPECT_NEAR(size.z, c.size.z, 1e-4f);
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (const MeshVertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        // The world is left-handed: seen from outside, a front face runs
        // counter-clockwise on screen, so its right-handed cross product
        // points against the surface normal. A wrong one would be culled away.
        int wrong = 0;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const MeshVertex& a = m.vertices[m.indices[i]];
            const MeshVertex& b = m.vertices[m.indices[i + 1]];
            const MeshVertex& d = m.vertices[m.indices[i + 2]];
            const Vec3 n = glm::cross(b.position - a.position, d.position - a.position);
            if (glm::length(n) < 1e-9f) continue;  // the poles of a lathe
            if (glm::dot(n, a.normal + b.normal + d.normal) >= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest,
                         ::testing::Values(Case{MeshPrimitive::Box, {1, 1, 1}}, Case{MeshPrimitive::Sphere, {1, 1, 1}},
                                           Case{MeshPrimitive::Capsule, {1, 2, 1}},
                                           Case{MeshPrimitive::Cylinder, {1, 2, 1}},
                                           Case{MeshPrimitive::Plane, {10, 0, 10}},
                                           Case{MeshPrimitive::Quad, {1, 1, 0}}, Case{MeshPrimitive::Cone, {1, 2, 1}}));

}  // namespace
}  // namespace zuvy::frontend
