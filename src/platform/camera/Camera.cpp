/*
 * Keeps a camera in the registry while it is enabled, turns screen pixels into fractions of the
 * screen, and registers the camera's fields.
 */
#include "platform/camera/Camera.h"

#include "platform/camera/CameraView.h"

#include "platform/camera/CameraRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/Screen.h"

namespace zuvy {

Vec3 Camera::screenToViewportPoint(const Vec3& screen) const {
    const Vec2 size = engine().service<Screen>().size();
    // On an 800 by 600 screen, pixel (400, 150) gives (0.5, 0.25). Nothing is clamped, so
    // positions off the screen fall outside 0..1.
    return Vec3(screen.x / size.x, screen.y / size.y, screen.z);
}

void Camera::onEnable() { engine().service<CameraRegistry>().enlist(*this); }

void Camera::onDisable() {
    if (CameraRegistry* registry = CameraRegistry::running()) registry->delist(*this);
}

std::string Camera::setFieldOfViewDegrees(const float& degrees) {
    std::string problem = fieldOfViewProblem(degrees);
    // A refused value leaves the old field of view in place.
    if (problem.empty()) fieldOfView = degrees;
    return problem;
}

ZUVY_REGISTER(Camera) {
    cls.base<Component>()
        .property("fieldOfView", &Camera::fieldOfViewDegrees, &Camera::setFieldOfViewDegrees)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("clearColor", &Camera::clearColor)
        .field("depth", &Camera::depth);
}

}  // namespace zuvy
