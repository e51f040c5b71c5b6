#pragma once

#include "platform/tween/Tween.h"

namespace zuvy {

// From the object's local scale when it begins to `to`.
class ScaleTween : public Tween {
public:
    ScaleTween(SceneObject& target, const Timing& timing, const Vec3& to) : Tween(target, timing), to_(to) {}

protected:
    void begin(SceneObject& target) override;
    void apply(SceneObject& target, float progress) override;

private:
    Vec3 from_{1, 1, 1};
    Vec3 to_;
};

}  // namespace zuvy
