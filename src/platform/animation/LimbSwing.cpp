/*
 * Turns each limb about x by a sine of the animator's normalized time. The first frame records the
 * limbs' local rotations, and each later frame starts from that record, not from the current pose,
 * so the swing does not build up.
 */
#include "platform/animation/LimbSwing.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void LimbSwing::onFirstFrame() {
    rest_.clear();
    for (const auto& limb : limbs) {
        const SceneObject* o = limb.get();
        // An empty handle still gets an entry, which keeps rest_ and limbs on the same indices.
        rest_.push_back(o ? o->transform().localRotation() : Quat(1, 0, 0, 0));
    }
}

void LimbSwing::onFrame() {
    const Animator* a = animator.get();
    const bool striding = a && a->currentState() == state;
    // The factor 360 / kRadToDeg makes one cycle a full sine period. At normalized time 0.25 the
    // sine is 1, so an angle of 35 gives limb 0 +35 degrees and limb 1 -35.
    const float swing = striding ? angle * std::sin(a->normalizedTime() * 360.0f / kRadToDeg) : 0.0f;
    // Limbs added to the list after the first frame have no recorded rest and are left alone.
    for (std::size_t i = 0; i < limbs.size() && i < rest_.size(); ++i) {
        SceneObject* limb = limbs[i].get();
        if (!limb) continue;
        const float stride = i % 2 == 0 ? swing : -swing;
        limb->transform().setLocalRotation(rest_[i] * quatFromEuler(Vec3(stride, 0, 0)));
    }
}

ZUVY_REGISTER(LimbSwing) {
    cls.field("animator", &LimbSwing::animator)
        .field("state", &LimbSwing::state)
        .field("limbs", &LimbSwing::limbs)
        .field("angle", &LimbSwing::angle);
}

}  // namespace zuvy
