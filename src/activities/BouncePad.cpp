/*
 * Launches a character motor that stands on top of the pad. A collision only records the motor in
 * rider_; the fixed step then checks whether it is grounded and on the top face, and launches it
 * at upSpeed.
 */
#include "activities/BouncePad.h"

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

namespace {
// The motor keeps a small gap above what it stands on; this is generous.
constexpr float kStandingGap = 0.05f;
}  // namespace

void BouncePad::onCollisionEntered(Collision& contact) {
    // Objects without a motor leave the current rider in place.
    if (SceneObject* other = contact.gameObject.get())
        if (auto* motor = other->getComponent<CharacterMotor>()) rider_ = motor;
}

void BouncePad::onFixedStep() {
    CharacterMotor* motor = rider_.get();
    if (!motor || !motor->isLive() || !motor->isGrounded()) return;
    if (SceneObject* group = controls.get(); group && !group->activeInHierarchy()) return;
    if (standsOnTop(*motor)) motor->launch(upSpeed);
}

bool BouncePad::standsOnTop(const CharacterMotor& motor) const {
    const auto* pad = gameObject().getComponent<BoxCollider>();
    if (!pad || !pad->isLive()) return false;
    // In the pad's own axes, where its box is axis-aligned.
    const Vec3 feet = transform().inverseTransformPoint(motor.transform().position());
    const Vec3 half = pad->size * 0.5f;
    const Vec3 offset = feet - pad->center;
    // The offset is in the pad's local units, so the world gap is divided by the scale: at a y
    // scale of 0.5 it becomes 0.1. The lower bound avoids dividing by zero on a flattened pad.
    const float gap = kStandingGap / std::max(1e-4f, std::abs(transform().lossyScale().y));
    return std::abs(offset.x) <= half.x && std::abs(offset.z) <= half.z && offset.y >= half.y - gap &&
           offset.y <= half.y + gap;
}

ZUVY_REGISTER(BouncePad) { cls.field("upSpeed", &BouncePad::upSpeed).field("controls", &BouncePad::controls); }

}  // namespace zuvy
