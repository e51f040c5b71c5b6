#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace zuvy {

// Position, rotation and scale of a scene object, local to its parent. Every
// object has exactly one, as its first component. The hierarchy itself lives
// on SceneObject; these are conveniences over it.
class Transform : public Component {
public:
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return forwardOf(rotation()); }
    Vec3 right() const { return rightOf(rotation()); }
    Vec3 up() const { return upOf(rotation()); }

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }

    void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
    // Rotates by Euler angles in degrees about the object's own axes.
    void rotate(const Vec3& degrees) { setLocalRotation(localRotation_ * quatFromEuler(degrees)); }
    void lookAt(const Vec3& worldTarget, const Vec3& up = Vec3(0, 1, 0));

    // Hierarchy, mirrored from the owning object.
    Transform* parent() const;
    void setParent(Transform* parent, bool keepWorldPose = true);
    int childCount() const;
    Transform* child(int index) const;
    // A descendant by a path of names ("Body/Head"), or nullptr.
    Transform* find(std::string_view path) const;

    // Raised on every change of this transform's own pose; a change of a
    // parent changes the world pose without touching it, so systems that
    // mirror world poses compare matrices instead.
    std::uint64_t version() const { return version_; }

private:
    friend class SceneObject;  // tells a transform when its parent changes

    // The world pose is worked out when first asked for and kept until this
    // transform or one above it changes. Below a stale transform every one is
    // stale too, so marking stops at the first that already is.
    void invalidateWorld();
    void refreshWorld() const;
    const Mat4& inverseWorld() const;

    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t version_ = 0;

    mutable Mat4 world_{1};
    mutable Mat4 inverseWorld_{1};
    mutable Vec3 worldPosition_{0, 0, 0};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1, 1, 1};
    mutable bool worldStale_ = true;
    mutable bool inverseStale_ = true;
};

}  // namespace zuvy
