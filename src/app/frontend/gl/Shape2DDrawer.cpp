/*
 * Turns live, solid 2D colliders into things to draw. Boxes and circles leave collect() at once as
 * primitive instances in the caller's list, while edge chains go through addChain() into chains_,
 * keyed by collider, where their meshes outlive the frame. A frame calls beginCollect() first,
 * then collect() for each renderer, and only then fingerprint() or drawChains(), which both skip
 * chains whose `seen` flag was not set in between. The camera is on the -z side, so "front" is the
 * smaller z throughout.
 */
#include "app/frontend/gl/Shape2DDrawer.h"

#include "app/frontend/gl/DrawFingerprint.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Shape2DRenderer.h"

namespace zuvy::frontend {

namespace {

// In radians, pi / 2: it tips the cylinder from y onto z and sets the second spoke at right angles
// to the first.
constexpr float kHalfTurn = 1.5707963f;
// How far the surface band stands proud of the body, so the two never fight
// over the same pixels.
constexpr float kBandLift = 0.01f;

Vec4 colorOf(const Color& c) { return Vec4(c.r, c.g, c.b, c.a); }

// Index in the high half, generation in the low: index 2 with generation 5 gives 0x200000005. An
// index used again with another generation thus gets a chain entry of its own.
std::uint64_t keyOf(const Object& o) { return (static_cast<std::uint64_t>(o.id().index) << 32) | o.id().generation; }

// The object's place in the flat world: where it is and its turn about z,
// which is all the 2D physics reads of it.
Mat4 planarPose(const Transform& t) {
    // The turn is read off where the x axis ends up: (0, 1, 0) gives atan2(1, 0), a quarter
    // circle. Tilts about x or y are dropped this way, and the transform's scale is not applied
    // here.
    const Vec3 x = t.rotation() * Vec3(1, 0, 0);
    return glm::rotate(glm::translate(Mat4(1.0f), t.position()), std::atan2(x.y, x.x), Vec3(0, 0, 1));
}

PrimitiveMesh emptyMesh() {
    PrimitiveMesh m;
    // Bounds start inside out, so that the first point folded in by min and max sets both. With
    // fewer than two points the chain builders add no quad and return the mesh like this.
    m.boundsMin = Vec3(1e30f);
    m.boundsMax = Vec3(-1e30f);
    return m;
}

// The top surface of one edge, from the front (-z) to the back; it faces
// up whichever way the edge runs.
void topOf(PrimitiveMesh& m, Vec2 a, Vec2 b, float lift, float front, float back) {
    // With a left of b, along.x is not negative and so the normal's y is not either. An edge from
    // (2, 1) to (0, 1) is swapped, runs along (1, 0) and gets the normal (0, 1, 0); unswapped it
    // would be lit from below.
    if (b.x < a.x) std::swap(a, b);
    const Vec2 along = glm::normalize(b - a);
    const Vec3 normal(-along.y, along.x, 0);
    a.y += lift;
    b.y += lift;
    m.addQuad(Vec3(a, front), Vec3(b, front), Vec3(b, back), Vec3(a, back), normal);
}

// The face towards the camera between two outlines of the same length.
void frontOf(PrimitiveMesh& m, Vec2 topA, Vec2 topB, Vec2 lowA, Vec2 lowB, float z) {
    // Both outlines are swapped together, so each top corner stays over its own low one and the
    // quad's corners go round the same way for either direction of the edge.
    if (topB.x < topA.x) {
        std::swap(topA, topB);
        std::swap(lowA, lowB);
    }
    m.addQuad(Vec3(lowA, z), Vec3(lowB, z), Vec3(topB, z), Vec3(topA, z), Vec3(0, 0, -1));
}

}  // namespace

PrimitiveMesh Shape2DDrawer::chainBody(const std::vector<Vec2>& points, float bottom, float depth) {
    PrimitiveMesh m = emptyMesh();
    const float front = -depth * 0.5f, back = depth * 0.5f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 a = points[i - 1], b = points[i];
        frontOf(m, a, b, Vec2(a.x, bottom), Vec2(b.x, bottom), front);
        topOf(m, a, b, 0, front, back);
    }
    if (points.size() >= 2) {
        // The ends, left and right, so the ground does not look hollow.
        auto [left, right] =
            std::minmax_element(points.begin(), points.end(), [](const Vec2& p, const Vec2& q) { return p.x < q.x; });
        // The walls stand at the smallest and largest x, not at the first and last point, so a
        // chain listed from right to left gets them facing outwards too.
        m.addQuad(Vec3(left->x, bottom, back), Vec3(left->x, bottom, front), Vec3(left->x, left->y, front),
                  Vec3(left->x, left->y, back), Vec3(-1, 0, 0));
        m.addQuad(Vec3(right->x, bottom, front), Vec3(right->x, bottom, back), Vec3(right->x, right->y, back),
                  Vec3(right->x, right->y, front), Vec3(1, 0, 0));
    }
    return m;
}

PrimitiveMesh Shape2DDrawer::chainTop(const std::vector<Vec2>& points, float thickness, float depth) {
    PrimitiveMesh m = emptyMesh();
    // Only the front is moved out; the back stays level with the body's. For a depth of 1 the
    // band's face lies at z = -0.51 and the body's at -0.5.
    const float front = -depth * 0.5f - kBandLift, back = depth * 0.5f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 a = points[i - 1], b = points[i];
        const Vec2 down(0, thickness);
        // The face runs from `thickness` below the chain's line to kBandLift above it, where it
        // meets the raised top surface of topOf().
        frontOf(m, a + Vec2(0, kBandLift), b + Vec2(0, kBandLift), a - down, b - down, front);
        topOf(m, a, b, kBandLift, front, back);
    }
    return m;
}

void Shape2DDrawer::collect(const Shape2DRenderer& renderer, std::vector<Piece>& out) {
    const SceneObject& object = renderer.gameObject();
    const Mat4 pose = planarPose(object.transform());
    // A renderer with zero or negative depth still gets a thin solid, as a zero scale would
    // flatten the primitives. addChain() uses the same floor.
    const float depth = std::max(renderer.depth, 0.01f);
    for (const Collider2D* collider : object.getComponents<Collider2D>()) {
        if (!collider->isLive() || collider->isTrigger || !collider->sizeError().empty()) continue;
        const Collider2DShape shape = collider->worldShape();
        if (!shape.usable()) continue;
        switch (shape.kind) {
            case Collider2DShape::Kind::Box: {
                Piece p;
                p.primitive = MeshPrimitive::Box;
                p.instance.model =
                    glm::scale(glm::translate(pose, Vec3(shape.offset, 0)), Vec3(shape.halfExtents * 2.0f, depth));
                p.instance.color = colorOf(renderer.color);
                out.push_back(p);
                break;
            }
            case Collider2DShape::Kind::Circle: {
                const Mat4 centre = glm::translate(pose, Vec3(shape.offset, 0));
                Piece disc;
                disc.primitive = MeshPrimitive::Cylinder;
                // The cylinder stands along y; laid along z it faces the camera.
                disc.instance.model = glm::scale(glm::rotate(centre, kHalfTurn, Vec3(1, 0, 0)),
                                                 Vec3(shape.radius * 2, depth * 0.5f, shape.radius * 2));
                disc.instance.color = colorOf(renderer.color);
                out.push_back(disc);
                // Two crossed spokes just in front, turning with it.
                for (float turn : {0.0f, kHalfTurn}) {
                    Piece spoke;
                    spoke.primitive = MeshPrimitive::Box;
                    // The spoke's centre lies 0.01 before the disc's front, half its 0.02 of
                    // depth. For a radius of 0.5 and a depth of 1 it is scaled to 0.8 by 0.11 and
                    // sits at z = -0.51.
                    spoke.instance.model =
                        glm::scale(glm::rotate(glm::translate(centre, Vec3(0, 0, -depth * 0.5f - 0.01f)), turn,
                                               Vec3(0, 0, 1)),
                                   Vec3(shape.radius * 1.6f, shape.radius * 0.22f, 0.02f));
                    spoke.instance.color = colorOf(renderer.spokeColor);
                    out.push_back(spoke);
                }
                break;
            }
            case Collider2DShape::Kind::Chain: addChain(*collider, shape, renderer, pose); break;
        }
    }
}

void Shape2DDrawer::addChain(const Collider2D& collider, const Collider2DShape& shape, const Shape2DRenderer& renderer,
                             const Mat4& model) {
    // Creates an empty entry the first time a collider is met; its null `body` then forces the
    // build below. The shape must have at least one point, since front() is read next.
    Chain& chain = chains_[keyOf(collider)];
    float lowest = shape.points.front().y;
    for (const Vec2& p : shape.points) lowest = std::min(lowest, p.y);
    // The bottom is level, measured from the lowest point: heights of 1 and 3 with a fillBelow of
    // 2 give -1. A negative fillBelow counts as 0.
    const float bottom = lowest - std::max(renderer.fillBelow, 0.0f);
    const float depth = std::max(renderer.depth, 0.01f);
    const float thickness = std::max(renderer.topThickness, 0.0f);
    // Meshes depend on just these four values, compared exactly. Pose and colours are left out
    // because they travel in the instances set below, so a chain that moves or changes colour
    // keeps its meshes.
    if (!chain.body || chain.points != shape.points || chain.bottom != bottom || chain.depth != depth ||
        chain.thickness != thickness) {
        chain.points = shape.points;
        chain.bottom = bottom;
        chain.depth = depth;
        chain.thickness = thickness;
        chain.body = std::make_unique<GpuMesh>(chainBody(shape.points, bottom, depth));
        chain.top = thickness > 0 ? std::make_unique<GpuMesh>(chainTop(shape.points, thickness, depth)) : nullptr;
    }
    chain.bodyInstance.model = model;
    chain.bodyInstance.color = colorOf(renderer.color);
    chain.topInstance.model = model;
    chain.topInstance.color = colorOf(renderer.topColor);
    chain.drawTop = chain.top != nullptr;
    chain.seen = true;
}

void Shape2DDrawer::beginCollect() {
    // The flags still tell of the last frame here, so the erase must come before they are cleared;
    // the other way round every mesh would be thrown away and rebuilt each frame.
    std::erase_if(chains_, [](const auto& entry) { return !entry.second.seen; });
    for (auto& [key, chain] : chains_) chain.seen = false;
}

std::size_t Shape2DDrawer::drawChains() {
    std::size_t calls = 0;
    for (auto& [key, chain] : chains_) {
        // An entry not collected this time keeps its mesh until the next beginCollect(), but must
        // not be drawn.
        if (!chain.seen) continue;
        chain.body->draw(&chain.bodyInstance, 1);
        ++calls;
        if (chain.drawTop) {
            chain.top->draw(&chain.topInstance, 1);
            ++calls;
        }
    }
    return calls;
}

std::uint64_t Shape2DDrawer::fingerprint() const {
    DrawFingerprint f;
    for (const auto& [key, chain] : chains_) {
        if (!chain.seen) continue;
        f.add(key);
        f.add(chain.points);
        f.add(Vec3(chain.bottom, chain.depth, chain.thickness));
        f.add(chain.bodyInstance);
        f.add(chain.drawTop);
        // addChain() fills topInstance even when there is no band. Adding it regardless would let
        // a change of an undrawn colour alter the fingerprint.
        if (chain.drawTop) f.add(chain.topInstance);
    }
    return f.value();
}

}  // namespace zuvy::frontend
