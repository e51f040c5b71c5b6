#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/frontend/gl/GpuMesh.h"

namespace zuvy {
class Collider2D;
class Shape2DRenderer;
struct Collider2DShape;
}  // namespace zuvy

namespace zuvy::frontend {

// Turns the 2D colliders under a Shape2DRenderer into what the world pass
// draws, for a camera looking along +z: boxes and circles become instances
// of the box and cylinder primitives, edge chains meshes of their own
// (built once and kept until their shape changes).
class Shape2DDrawer {
public:
    struct Piece {
        MeshPrimitive primitive = MeshPrimitive::Box;
        MeshInstance instance;
    };

    // Starts a frame's collecting: chains not collected in the last one
    // lose their meshes.
    void beginCollect();
    // Adds the object's pieces; chains are kept for drawChains().
    void collect(const Shape2DRenderer& renderer, std::vector<Piece>& out);
    // Draws the chains collected since beginCollect(), with the bound world
    // shader; returns the draw calls made.
    std::size_t drawChains();
    // Sums up the collected chains, as the world's fingerprint needs.
    std::uint64_t fingerprint() const;

    // The ground of a chain: its face towards the camera down to `bottom`,
    // its top surface and its two ends. Exposed for tests.
    static PrimitiveMesh chainBody(const std::vector<Vec2>& points, float bottom, float depth);
    // A band `thickness` deep along the top of the chain, just in front of
    // and above the body, so it reads as the surface (grass, a road).
    static PrimitiveMesh chainTop(const std::vector<Vec2>& points, float thickness, float depth);

private:
    struct Chain {
        std::vector<Vec2> points;
        float bottom = 0, depth = 0, thickness = 0;
        std::unique_ptr<GpuMesh> body, top;
        MeshInstance bodyInstance, topInstance;
        bool seen = false;
        bool drawTop = false;
    };

    void addChain(const Collider2D& collider, const Collider2DShape& shape, const Shape2DRenderer& renderer,
                  const Mat4& model);

    std::unordered_map<std::uint64_t, Chain> chains_;
};

}  // namespace zuvy::frontend
