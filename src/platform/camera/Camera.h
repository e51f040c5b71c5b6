#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace zuvy {

// A plain camera: the view from its object's transform. Of several live
// cameras the one with the highest depth is the one the screen shows.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    Color clearColor{0.53f, 0.75f, 0.92f, 1};
    float depth = 0;

    // The field as scenes and scenarios write it: refused outside (0, 180).
    float fieldOfViewDegrees() const { return fieldOfView; }
    std::string setFieldOfViewDegrees(const float& degrees);

    // A screen pixel position (origin bottom-left) as fractions 0..1 of
    // the screen; z is kept.
    Vec3 screenToViewportPoint(const Vec3& screen) const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace zuvy
