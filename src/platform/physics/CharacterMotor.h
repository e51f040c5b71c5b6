#pragma once

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace zuvy {

// The walking capsule of a player character. Each fixed step it moves by
// `input` (x sideways, z forwards, y unused) at `moveSpeed`, turns to face
// where it goes, falls under gravity, slides along walls and climbs steps up
// to `stepHeight`. It is a collider of its own: pickups and zones it touches
// get their contact callbacks, and so does its own object.
class CharacterMotor : public Collider {
public:
    Vec3 input{0, 0, 0};
    float moveSpeed = 4.0f;    // metres per second at full input
    float turnSpeed = 720.0f;  // degrees per second
    float radius = 0.3f;
    float height = 1.8f;
    float stepHeight = 0.3f;
    float maxSlope = 45.0f;  // degrees; steeper ground is a wall
    // Input is read in this object's yaw (a camera), or in world axes when unset.
    Handle<SceneObject> moveRelativeTo;

    CharacterMotor() { center = Vec3(0, 0.9f, 0); }

    bool isGrounded() const { return grounded_; }
    // Sends the character upwards at `upSpeed` metres per second (a trampoline).
    void launch(float upSpeed);
    // The motion of the last step, metres per second.
    Vec3 velocity() const { return velocity_; }

    ColliderShape worldShape() const override;
    std::string sizeError() const override;
    bool isCharacter() const override { return true; }

private:
    friend class CharacterMover;

    Vec3 velocity_{0, 0, 0};
    float verticalSpeed_ = 0;
    bool grounded_ = false;
};

}  // namespace zuvy
