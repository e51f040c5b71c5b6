#pragma once

#include <cstddef>

#include "app/frontend/gl/PrimitiveMesh.h"

// The vertex inputs a GpuMesh feeds, at the locations it binds them to, for
// the vertex shaders that draw its meshes: per vertex position, normal and
// texture coordinate; per instance the model matrix, colour and params.
// A macro so that shader sources stay string literals joined at compile time.
#define ZUVY_GPU_MESH_INPUTS                    \
    "layout(location = 0) in vec3 aPosition;\n" \
    "layout(location = 1) in vec3 aNormal;\n"   \
    "layout(location = 2) in vec2 aUv;\n"       \
    "layout(location = 3) in mat4 aModel;\n"    \
    "layout(location = 7) in vec4 aColor;\n"    \
    "layout(location = 8) in vec4 aParams;\n"

namespace zuvy::frontend {

// What one drawn copy of a mesh carries: its model matrix, colour and
// per-copy shading options.
struct MeshInstance {
    Mat4 model{1.0f};
    Vec4 color{1, 1, 1, 1};
    // x, y: texture repeats; z: look (0 lit, 1 soft round sprite, 2 blob
    // shadow); w: unused.
    Vec4 params{1, 1, 0, 0};
};

// A primitive uploaded to the GPU with a per-instance buffer, so every copy
// of one shape with one texture is a single draw call. That is what keeps a
// busy scene fast on a software renderer.
class GpuMesh {
public:
    explicit GpuMesh(const PrimitiveMesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw(const MeshInstance* instances, std::size_t count);
    const Vec3& boundsMin() const { return min_; }
    const Vec3& boundsMax() const { return max_; }

private:
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0, instances_ = 0;
    std::size_t instanceCapacity_ = 0;
    int indexCount_ = 0;
    Vec3 min_, max_;
};

}  // namespace zuvy::frontend
