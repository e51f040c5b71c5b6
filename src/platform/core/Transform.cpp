/*
 * Stores a local pose and works out the world pose from it on demand. Setters change local values
 * and mark the world pose stale down the tree; readers call refreshWorld, which brings the parents
 * up to date first. World setters turn their value into the parent's space and go through the
 * local setters, so there is one path for changes.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"

namespace zuvy {

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    ++version_;
    invalidateWorld();
}
void Transform::setLocalRotation(const Quat& q) {
    // Normalized here because world rotations are products of these, and errors in length would
    // build up down the tree.
    localRotation_ = glm::normalize(q);
    ++version_;
    invalidateWorld();
}
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    ++version_;
    invalidateWorld();
}

Transform* Transform::parent() const {
    SceneObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::invalidateWorld() {
    // A stale transform has only stale descendants, because refreshing one refreshes its parents
    // too, so the walk can stop here. Clearing worldStale_ without refreshing the parents would
    // break this and leave old poses below.
    if (worldStale_) return;
    worldStale_ = true;
    inverseStale_ = true;
    for (const auto& child : gameObject().children()) child->transform().invalidateWorld();
}

// Each figure is worked out exactly as it would be without the cache, parent
// first, so that cached and fresh poses agree to the last bit.
void Transform::refreshWorld() const {
    if (!worldStale_) return;
    const Mat4 local =
        glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1), localScale_);
    if (const Transform* p = parent()) {
        p->refreshWorld();
        world_ = p->world_ * local;
        worldPosition_ = Vec3(p->world_ * Vec4(localPosition_, 1));
        worldRotation_ = p->worldRotation_ * localRotation_;
        // A product per axis, which ignores how the child is turned. Under a parent scaled (2, 1,
        // 1), a child yawed by 90 degrees is stretched along its own z in world_, yet this still
        // says (2, 1, 1).
        worldScale_ = p->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldStale_ = false;
    inverseStale_ = true;
}

const Mat4& Transform::inverseWorld() const {
    refreshWorld();
    // The inverse is worked out only when asked for, and kept until the world matrix changes.
    if (inverseStale_) {
        inverseWorld_ = glm::inverse(world_);
        inverseStale_ = false;
    }
    return inverseWorld_;
}

Mat4 Transform::localToWorld() const {
    refreshWorld();
    return world_;
}

Mat4 Transform::worldToLocal() const { return inverseWorld(); }

Vec3 Transform::position() const {
    refreshWorld();
    return worldPosition_;
}

void Transform::setPosition(const Vec3& world) {
    if (const Transform* p = parent()) {
        // With a parent at (10, 0, 0) scaled by 2, world (14, 0, 0) becomes local (2, 0, 0). The
        // parent's matrix must have an inverse, so none of its scales may be 0.
        setLocalPosition(p->inverseTransformPoint(world));
    } else {
        setLocalPosition(world);
    }
}

Quat Transform::rotation() const {
    refreshWorld();
    return worldRotation_;
}

void Transform::setRotation(const Quat& world) {
    if (const Transform* p = parent()) {
        // Undoes world = parent * local: under a parent yawed by 90 degrees, a world yaw of 120 is
        // stored as 30.
        setLocalRotation(glm::inverse(p->rotation()) * world);
    } else {
        setLocalRotation(world);
    }
}

Vec3 Transform::lossyScale() const {
    refreshWorld();
    return worldScale_;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    refreshWorld();
    return Vec3(world_ * Vec4(local, 1));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const { return Vec3(inverseWorld() * Vec4(world, 1)); }

void Transform::lookAt(const Vec3& worldTarget, const Vec3& up) {
    const Vec3 d = worldTarget - position();
    // A target at this very position gives no direction, so the rotation stays as it is instead of
    // falling back to the identity of lookRotation.
    if (glm::length(d) < 1e-6f) return;
    setRotation(lookRotation(d, up));
}

int Transform::childCount() const { return gameObject().childCount(); }

Transform* Transform::child(int index) const {
    SceneObject* c = gameObject().child(index);
    return c ? &c->transform() : nullptr;
}

Transform* Transform::find(std::string_view path) const {
    SceneObject* o = gameObject().findPath(path);
    return o ? &o->transform() : nullptr;
}

}  // namespace zuvy
