#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace zuvy {

class Collider;

// Triangles for the mesh builder, walkable ground and obstacles apart.
class NavGeometry {
public:
    // Adds the collider's shape as it stands in the world. Round shapes go in
    // as the boxes that bound them: agents only need to go around them.
    void addCollider(const Collider& collider, bool obstacle);
    void addBox(const Vec3& center, const Quat& rotation, const Vec3& halfExtents, bool obstacle);

    bool hasWalkable() const { return walkableTriangles_ > 0; }
    const std::vector<float>& vertices() const { return vertices_; }      // x, y, z per vertex
    const std::vector<int>& triangles() const { return triangles_; }      // three vertex indices each
    const std::vector<bool>& obstacleFlags() const { return obstacle_; }  // one per triangle
    int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }
    int triangleCount() const { return static_cast<int>(obstacle_.size()); }
    // Bounds of everything added.
    Vec3 min() const { return min_; }
    Vec3 max() const { return max_; }

private:
    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<bool> obstacle_;
    int walkableTriangles_ = 0;
    Vec3 min_{1e30f}, max_{-1e30f};
};

}  // namespace zuvy
