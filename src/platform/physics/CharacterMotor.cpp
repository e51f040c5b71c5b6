/*
 * Holds a character's capsule and its launch request; CharacterMover, a friend, does the moving
 * and keeps the speed and ground state here between steps.
 */
#include "platform/physics/CharacterMotor.h"

#include "platform/core/NumberText.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void CharacterMotor::launch(float upSpeed) {
    verticalSpeed_ = upSpeed;
    // Makes isGrounded() false at once, and keeps the next step from snapping down to the ground
    // should gravity use up a small launch within it.
    if (upSpeed > 0) grounded_ = false;
}

ColliderShape CharacterMotor::worldShape() const {
    // Axis 1 stands the capsule along y, matching the mover, which sweeps it unrotated.
    return scaledCapsule(radius, height, 1, center, transform().lossyScale());
}

std::string CharacterMotor::sizeError() const {
    if (radius <= 0) return "radius " + numberText(radius) + " must be positive";
    if (height <= 0) return "height " + numberText(height) + " must be positive";
    return {};
}

ZUVY_REGISTER(CharacterMotor) {
    cls.base<Collider>()
        .field("input", &CharacterMotor::input)
        .field("moveSpeed", &CharacterMotor::moveSpeed)
        .field("turnSpeed", &CharacterMotor::turnSpeed)
        .field("radius", &CharacterMotor::radius)
        .field("height", &CharacterMotor::height)
        .field("stepHeight", &CharacterMotor::stepHeight)
        .field("maxSlope", &CharacterMotor::maxSlope)
        .field("moveRelativeTo", &CharacterMotor::moveRelativeTo)
        .op("isGrounded", &CharacterMotor::isGrounded)
        .op("launch", &CharacterMotor::launch);
}

}  // namespace zuvy
