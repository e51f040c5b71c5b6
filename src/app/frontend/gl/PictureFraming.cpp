#include "app/frontend/gl/PictureFraming.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/frontend/gl/PrimitiveMesh.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace zuvy::frontend {

namespace {

// The share of the picture's height the subject may take.
constexpr float kFill = 0.92f;
// Never nearer than this to the subject's centre, so that one small prop
// does not fill the picture with a blur of colour.
constexpr float kNearest = 4.0f;
// Flat shapes wider than this are ground.
constexpr float kFlat = 0.25f;
constexpr float kGroundSpan = 12.0f;

const PrimitiveMesh& unitShape(MeshPrimitive primitive) {
    static const std::array<PrimitiveMesh, kMeshPrimitiveCount> shapes = [] {
        std::array<PrimitiveMesh, kMeshPrimitiveCount> all;
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = PrimitiveMesh::build(static_cast<MeshPrimitive>(i), 0);
        return all;
    }();
    return shapes.at(static_cast<std::size_t>(primitive));
}

void collect(const SceneObject& object, std::vector<Vec3>& out) {
    if (!object.activeInHierarchy()) return;
    for (const MeshRenderer* r : object.getComponents<MeshRenderer>()) {
        if (!r->enabled() || !r->visible) continue;
        const PrimitiveMesh& shape = unitShape(r->primitive);
        const Mat4 model = object.transform().localToWorld();
        Vec3 corners[8];
        Vec3 low(1e30f), high(-1e30f);
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner((i & 1) ? shape.boundsMax.x : shape.boundsMin.x,
                              (i & 2) ? shape.boundsMax.y : shape.boundsMin.y,
                              (i & 4) ? shape.boundsMax.z : shape.boundsMin.z);
            corners[i] = Vec3(model * Vec4(corner, 1));
            low = glm::min(low, corners[i]);
            high = glm::max(high, corners[i]);
        }
        // A lawn or a floor under the activity is ground, not a subject: a
        // picture framed on it would show little but grass.
        const Vec3 size = high - low;
        if (size.y < kFlat && std::max(size.x, size.z) > kGroundSpan) continue;
        out.insert(out.end(), corners, corners + 8);
    }
    for (const auto& child : object.children()) collect(*child, out);
}

}  // namespace

std::vector<Vec3> cornersOfShapes(const std::vector<const SceneObject*>& subjects) {
    std::vector<Vec3> corners;
    for (const SceneObject* s : subjects)
        if (s) collect(*s, corners);
    return corners;
}

CameraView framedOn(const CameraView& view, const std::vector<Vec3>& points, float aspect) {
    CameraView framed = view;
    if (points.empty()) return framed;
    const float tanY = std::tan(glm::radians(view.fieldOfView) * 0.5f) * kFill;
    const float tanX = tanY * std::max(aspect, 0.1f);
    const Quat toView = glm::inverse(view.rotation);
    // In the view's own axes each side of the picture is a plane through the
    // eye; the eye that puts both sides of one direction against the
    // outermost points sits midway between them, as far back as the
    // wider of the two directions needs.
    float lowX = -1e30f, highX = 1e30f, lowY = -1e30f, highY = 1e30f, nearest = 1e30f;
    for (const Vec3& p : points) {
        const Vec3 q = toView * p;
        lowX = std::max(lowX, q.x - tanX * q.z);
        highX = std::min(highX, q.x + tanX * q.z);
        lowY = std::max(lowY, q.y - tanY * q.z);
        highY = std::min(highY, q.y + tanY * q.z);
        nearest = std::min(nearest, q.z);
    }
    const float backX = (highX - lowX) / (2 * tanX);
    const float backY = (highY - lowY) / (2 * tanY);
    const float z = std::min({backX, backY, nearest - kNearest});
    const Vec3 eye((lowX + highX) * 0.5f, (lowY + highY) * 0.5f, z);
    framed.position = view.rotation * eye;
    framed.nearClip = std::min(view.nearClip, std::max((nearest - z) * 0.5f, 0.05f));
    return framed;
}

}  // namespace zuvy::frontend
