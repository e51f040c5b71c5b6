/*
 * Blends linearly between two local scales; an eased progress above 1 overshoots the target.
 */
#include "platform/tween/ScaleTween.h"

namespace zuvy {

void ScaleTween::begin(SceneObject& target) { from_ = target.transform().localScale(); }

void ScaleTween::apply(SceneObject& target, float progress) {
    target.transform().setLocalScale(from_ + (to_ - from_) * progress);
}

}  // namespace zuvy
