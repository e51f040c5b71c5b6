#include "platform/tween/RotateByTween.h"

#include <cmath>

namespace zuvy {

void RotateByTween::begin(SceneObject& target) { start_ = target.transform().localRotation(); }

void RotateByTween::apply(SceneObject& target, float progress) {
    // Many turns make big angles; taken as they are, their sines lose the
    // last digits and twenty whole turns would not end where they began.
    const Vec3 angle = degrees_ * progress;
    const Vec3 withinOneTurn(std::fmod(angle.x, 360.0f), std::fmod(angle.y, 360.0f), std::fmod(angle.z, 360.0f));
    target.transform().setLocalRotation(start_ * quatFromEuler(withinOneTurn));
}

}  // namespace zuvy
