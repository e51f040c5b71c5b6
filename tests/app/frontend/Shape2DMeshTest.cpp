#include <gtest/gtest.h>

#include <vector>

#include "app/frontend/gl/Shape2DDrawer.h"

namespace zuvy::frontend {
namespace {

// Seen from outside a face runs counter-clockwise on screen in the
// left-handed world, so its right-handed cross product points against the
// normal (as the primitives' test has it). A wrong one is culled away.
int wrongWindings(const PrimitiveMesh& m) {
    int wrong = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(n) < 1e-9f) continue;
        if (glm::dot(n, a.normal) >= 0) ++wrong;
    }
    return wrong;
}

TEST(Shape2DMeshTest, GroundOfAChainReachesDownToItsBottomAndFacesOutward) {
    // Up a hill, down, and one edge that runs back left (an overhang).
    const std::vector<Vec2> points{{-4, 0}, {-1, 1.5f}, {2, 0.5f}, {1.5f, 1.0f}, {5, 0.2f}};
    const float depth = 2;
    const PrimitiveMesh body = Shape2DDrawer::chainBody(points, -3, depth);
    EXPECT_EQ(body.indices.size(), (points.size() - 1) * 2 * 6 + 2 * 6);  // front and top per edge, two ends
    EXPECT_EQ(wrongWindings(body), 0);
    EXPECT_EQ(body.boundsMin, Vec3(-4, -3, -1));
    EXPECT_EQ(body.boundsMax, Vec3(5, 1.5f, 1));
    for (const MeshVertex& v : body.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
        // The top faces up wherever the line runs.
        if (v.normal.z == 0 && v.normal.x != 1 && v.normal.x != -1) {
            EXPECT_GT(v.normal.y, 0);
        }
    }

    const PrimitiveMesh top = Shape2DDrawer::chainTop(points, 0.3f, depth);
    EXPECT_EQ(wrongWindings(top), 0);
    // The band stands just in front of and above the body, a band's depth
    // below the line (the lowest point is 0).
    EXPECT_LT(top.boundsMin.z, body.boundsMin.z);
    EXPECT_GT(top.boundsMax.y, body.boundsMax.y);
    EXPECT_NEAR(top.boundsMin.y, 0.0f - 0.3f, 1e-5f);
}

}  // namespace
}  // namespace zuvy::frontend
