#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace zuvy {

// A cut-scene camera placement. While the camera director is on, the live
// rig with the highest priority is the view; among equals, the one enabled
// last. The view sits at the follow target (or the rig itself) plus the
// offset in world axes, and faces the look-at target (or keeps the rig's
// own rotation).
class CameraRig : public Component {
public:
    int priority = 10;
    Handle<Transform> follow;
    Handle<Transform> lookAt;
    Vec3 offset{0, 0, 0};
    float fieldOfView = 60;

    // The field as scenes and scenarios write it: refused outside (0, 180).
    float fieldOfViewDegrees() const { return fieldOfView; }
    std::string setFieldOfViewDegrees(const float& degrees);

    Vec3 viewPosition() const;
    Quat viewRotation() const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace zuvy
