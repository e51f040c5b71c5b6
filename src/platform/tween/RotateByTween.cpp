#include "platform/tween/RotateByTween.h"

namespace zuvy {

void RotateByTween::begin(SceneObject& target) { start_ = target.transform().localRotation(); }

void RotateByTween::apply(SceneObject& target, float progress) {
    target.transform().setLocalRotation(start_ * quatFromEuler(degrees_ * progress));
}

}  // namespace zuvy
