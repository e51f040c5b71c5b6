/*
 * Works out where a rig's view stands and points from its own transform and two optional targets,
 * and keeps the rig in the registry while it is enabled.
 */
#include "platform/camera/CameraRig.h"

#include "platform/camera/CameraView.h"

#include "platform/camera/CameraRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void CameraRig::onEnable() { engine().service<CameraRegistry>().enlist(*this); }

void CameraRig::onDisable() {
    if (CameraRegistry* registry = CameraRegistry::running()) registry->delist(*this);
}

Vec3 CameraRig::viewPosition() const {
    const Transform* target = follow.get();
    // The offset is added as it stands, not turned with the target: a target at (1, 0, 2) and an
    // offset of (0, 3, -5) give (1, 3, -3).
    return (target ? target->position() : transform().position()) + offset;
}

Quat CameraRig::viewRotation() const {
    if (const Transform* target = lookAt.get()) {
        const Vec3 toward = target->position() - viewPosition();
        // The squared length is compared, so a target within about 1e-6 units gives no usable
        // direction and the rig's own rotation is used.
        if (glm::dot(toward, toward) > 1e-12f) return lookRotation(toward);
    }
    return transform().rotation();
}

std::string CameraRig::setFieldOfViewDegrees(const float& degrees) {
    std::string problem = fieldOfViewProblem(degrees);
    if (problem.empty()) fieldOfView = degrees;
    return problem;
}

ZUVY_REGISTER(CameraRig) {
    cls.base<Component>()
        .field("priority", &CameraRig::priority)
        .field("follow", &CameraRig::follow)
        .field("lookAt", &CameraRig::lookAt)
        .field("offset", &CameraRig::offset)
        .property("fieldOfView", &CameraRig::fieldOfViewDegrees, &CameraRig::setFieldOfViewDegrees);
}

}  // namespace zuvy
