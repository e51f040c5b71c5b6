#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace zuvy {

// Makes the 2D colliders of its object one moving body: dynamic, or
// kinematic (moved by its velocity or by code). Changes reach the world at
// the next fixed step.
class Rigidbody2D : public Component {
public:
    float mass = 1.0f;
    float gravityScale = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    bool isKinematic = false;
    bool lockRotation = false;

    Vec2 velocity() const { return velocity_; }
    void setVelocity(const Vec2& velocity);
    float angularVelocity() const { return angularVelocity_; }  // degrees per second
    void setAngularVelocity(float degreesPerSecond);

    void addForce(const Vec2& force);      // over the next step
    void addImpulse(const Vec2& impulse);  // at once
    void addTorque(float torque);          // over the next step

    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics2DWorld;
    float effectiveMass() const;

    Vec2 velocity_{0, 0};
    float angularVelocity_ = 0;
    Vec2 pendingForce_{0, 0};
    float pendingTorque_ = 0;
    bool velocityChanged_ = false;
};

}  // namespace zuvy
