#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"

namespace zuvy {

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    ++version_;
}
void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    ++version_;
}
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    ++version_;
}

Transform* Transform::parent() const {
    SceneObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

Mat4 Transform::localToWorld() const {
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
    if (const Transform* p = parent()) return p->localToWorld() * local;
    return local;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const {
    if (const Transform* p = parent()) return p->transformPoint(localPosition_);
    return localPosition_;
}

void Transform::setPosition(const Vec3& world) {
    if (const Transform* p = parent()) {
        setLocalPosition(p->inverseTransformPoint(world));
    } else {
        setLocalPosition(world);
    }
}

Quat Transform::rotation() const {
    if (const Transform* p = parent()) return p->rotation() * localRotation_;
    return localRotation_;
}

void Transform::setRotation(const Quat& world) {
    if (const Transform* p = parent()) {
        setLocalRotation(glm::inverse(p->rotation()) * world);
    } else {
        setLocalRotation(world);
    }
}

Vec3 Transform::lossyScale() const {
    if (const Transform* p = parent()) return p->lossyScale() * localScale_;
    return localScale_;
}

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1)); }

Vec3 Transform::inverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1)); }

void Transform::lookAt(const Vec3& worldTarget, const Vec3& up) {
    const Vec3 d = worldTarget - position();
    if (glm::length(d) < 1e-6f) return;
    setRotation(lookRotation(d, up));
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
    gameObject().setParent(newParent ? &newParent->gameObject() : nullptr, keepWorldPose);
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
