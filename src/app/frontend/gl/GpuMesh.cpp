/*
 * Uploads a shape's vertices and indices once and draws many copies of it with one instanced call.
 * The constructor records in a vertex array where each shader input is read from, shape data from
 * one buffer and per-copy data from another, so draw only has to refill the second. Constructor,
 * draw and destructor all issue GL calls and need the GL context current.
 */
#include "app/frontend/gl/GpuMesh.h"

#include "app/frontend/gl/GlApi.h"

#include <algorithm>

namespace zuvy::frontend {

namespace {
const void* offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }
}  // namespace

// The index count and bounds are copied and the rest goes to GL buffers, so `mesh` is not needed
// after construction.
GpuMesh::GpuMesh(const PrimitiveMesh& mesh)
    : indexCount_(static_cast<int>(mesh.indices.size())), min_(mesh.boundsMin), max_(mesh.boundsMax) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glGenBuffers(1, &instances_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // An attribute pointer remembers the buffer bound to GL_ARRAY_BUFFER at the time of the call,
    // so vbo_ must still be bound here and instances_ only later.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, uv)));
    // The element buffer binding is stored in the bound vertex array, which is why draw never
    // binds ebo_ itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);

    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // A mat4 input takes four locations, one per column: column 2 is location 5 and starts 32
    // bytes into the matrix.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              offset(offsetof(MeshInstance, model) + column * sizeof(Vec4)));
        // A divisor of 1 steps the input once per copy instead of once per vertex.
        glVertexAttribDivisor(3 + column, 1);
    }
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), offset(offsetof(MeshInstance, color)));
    glVertexAttribDivisor(7, 1);
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), offset(offsetof(MeshInstance, params)));
    glVertexAttribDivisor(8, 1);
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &instances_);
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::draw(const MeshInstance* instances, std::size_t count) {
    if (count == 0) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // Fresh storage each time: writing into the buffer a queued draw still
    // reads would make the driver wait for that draw, which on a software
    // renderer stalls the whole frame.
    instanceCapacity_ = std::max(instanceCapacity_, count);
    // The capacity only grows: after a draw of 100 copies, a draw of 10 still allocates 100
    // records and fills the first 10. The rest stay undefined and unread, since the draw call is
    // limited to `count`.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(MeshInstance)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(MeshInstance)), instances);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

}  // namespace zuvy::frontend
