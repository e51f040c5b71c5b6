#include "app/frontend/gl/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>

namespace zuvy::frontend {

namespace {

constexpr float kPi = 3.14159265358979f;

PrimitiveMesh box() {
    PrimitiveMesh m;
    const float h = 0.5f;
    m.addQuad({-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
    m.addQuad({h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
    m.addQuad({-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
    m.addQuad({h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
    m.addQuad({-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    m.addQuad({-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
    return m;
}

// A surface of revolution around y: `profile(t)` gives (radius, height,
// normal's radial part, normal's y) for t from 0 (bottom) to 1 (top).
template <class Profile>
void lathe(PrimitiveMesh& m, int rings, int segments, Profile profile) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        const glm::vec4 p = profile(t);
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float angle = u * 2 * kPi;
            const float cx = std::cos(angle), sz = std::sin(angle);
            m.vertices.push_back({{p.x * cx, p.y, p.x * sz}, glm::normalize(Vec3(p.z * cx, p.w, p.z * sz)), {u, t}});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = base + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
}

void disc(PrimitiveMesh& m, float y, float radius, int segments, float ny) {
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float angle = static_cast<float>(s) / static_cast<float>(segments) * 2 * kPi;
        const float cx = std::cos(angle), sz = std::sin(angle);
        m.vertices.push_back({{radius * cx, y, radius * sz}, {0, ny, 0}, {0.5f + 0.5f * cx, 0.5f + 0.5f * sz}});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
        m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

// Ring and segment counts stay even and multiples of four: the equator and
// the four side points then lie on the mesh, and its bounds are the full size.
PrimitiveMesh sphere(int detail) {
    PrimitiveMesh m;
    lathe(m, detail ? 8 : 6, detail ? 16 : 8, [](float t) {
        const float phi = (t - 0.5f) * kPi;
        return glm::vec4(0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi));
    });
    return m;
}

PrimitiveMesh capsule(int detail) {
    PrimitiveMesh m;
    // Two half spheres joined by a straight part; the profile walks the
    // lower cap, the side and the upper cap in one strip.
    const int capRings = detail ? 4 : 2;
    const int rings = capRings * 2 + 1;
    lathe(m, rings, detail ? 16 : 8, [=](float t) {
        const float step = t * static_cast<float>(rings);
        if (step <= static_cast<float>(capRings)) {
            const float phi = (step / static_cast<float>(capRings) - 1) * kPi / 2;
            return glm::vec4(0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi));
        }
        if (step >= static_cast<float>(capRings + 1)) {
            const float phi = (step - static_cast<float>(capRings + 1)) / static_cast<float>(capRings) * kPi / 2;
            return glm::vec4(0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi));
        }
        return glm::vec4(0.5f, -0.5f + (step - static_cast<float>(capRings)), 1, 0);
    });
    return m;
}

PrimitiveMesh cylinder(int detail) {
    PrimitiveMesh m;
    const int segments = detail ? 16 : 8;
    lathe(m, 1, segments, [](float t) { return glm::vec4(0.5f, -1 + 2 * t, 1, 0); });
    disc(m, 1, 0.5f, segments, 1);
    disc(m, -1, 0.5f, segments, -1);
    return m;
}

// Fog is worked out per pixel, so one quad serves any size of ground.
PrimitiveMesh plane() {
    PrimitiveMesh m;
    m.addQuad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
    return m;
}

// Point up, as tall and wide as the cylinder: skirts, roofs, pines, hats.
PrimitiveMesh cone(int detail) {
    PrimitiveMesh m;
    const int segments = detail ? 16 : 8;
    // The side leans in by 0.5 over a height of 2: its normal is (2, 0.5) across and up.
    lathe(m, 1, segments, [](float t) { return glm::vec4(0.5f * (1 - t), -1 + 2 * t, 2, 0.5f); });
    disc(m, -1, 0.5f, segments, -1);
    return m;
}

PrimitiveMesh quad() {
    PrimitiveMesh m;
    m.addQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return m;
}

// The world is left-handed, so a triangle seen from outside runs
// counter-clockwise on screen exactly when its right-handed cross product
// points inward. Fixing the order here keeps each builder simple.
void orientFaces(PrimitiveMesh& m) {
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(n, a.normal + b.normal + c.normal) > 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

}  // namespace

void PrimitiveMesh::addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a, normal, {0, 0}});
    vertices.push_back({b, normal, {1, 0}});
    vertices.push_back({c, normal, {1, 1}});
    vertices.push_back({d, normal, {0, 1}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    for (const Vec3& p : {a, b, c, d}) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

PrimitiveMesh PrimitiveMesh::build(MeshPrimitive primitive, int detail) {
    PrimitiveMesh m;
    switch (primitive) {
        case MeshPrimitive::Box: m = box(); break;
        case MeshPrimitive::Sphere: m = sphere(detail); break;
        case MeshPrimitive::Capsule: m = capsule(detail); break;
        case MeshPrimitive::Cylinder: m = cylinder(detail); break;
        case MeshPrimitive::Plane: m = plane(); break;
        case MeshPrimitive::Quad: m = quad(); break;
        case MeshPrimitive::Cone: m = cone(detail); break;
    }
    orientFaces(m);
    m.boundsMin = m.boundsMax = m.vertices.front().position;
    for (const MeshVertex& v : m.vertices) {
        m.boundsMin = glm::min(m.boundsMin, v.position);
        m.boundsMax = glm::max(m.boundsMax, v.position);
    }
    return m;
}

}  // namespace zuvy::frontend
