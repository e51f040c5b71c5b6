#pragma once

#include "platform/tween/Tween.h"

namespace zuvy {

// Turns the object by Euler angles in degrees about its own axes, from its
// local rotation when it begins.
class RotateByTween : public Tween {
public:
    RotateByTween(SceneObject& target, const Timing& timing, const Vec3& degrees)
        : Tween(target, timing), degrees_(degrees) {}

protected:
    void begin(SceneObject& target) override;
    void apply(SceneObject& target, float progress) override;

private:
    Quat start_{1, 0, 0, 0};
    Vec3 degrees_;
};

}  // namespace zuvy
