/*
 * Keeps a body's motion state between steps: velocity setters take effect in the getters at once
 * and raise velocityChanged_, while forces and torques add up in pending totals. Physics2DWorld, a
 * friend, has access to both, and enabling or disabling reports the object to it.
 */
#include "platform/physics2d/Rigidbody2D.h"

#include "platform/engine/Engine.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

// Keeps the divisor in addImpulse above zero: a mass of 0 or below counts as 0.0001.
float Rigidbody2D::effectiveMass() const { return mass > 1e-4f ? mass : 1e-4f; }

void Rigidbody2D::setVelocity(const Vec2& velocity) {
    velocity_ = velocity;
    velocityChanged_ = true;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    velocityChanged_ = true;
}

void Rigidbody2D::addForce(const Vec2& force) {
    if (!isKinematic) pendingForce_ += force;
}

void Rigidbody2D::addImpulse(const Vec2& impulse) {
    // With mass 2, an impulse of (6, 0) turns velocity (1, 0) into (4, 0).
    if (!isKinematic) setVelocity(velocity_ + impulse / effectiveMass());
}

void Rigidbody2D::addTorque(float torque) {
    if (!isKinematic) pendingTorque_ += torque;
}

void Rigidbody2D::onEnable() { engine().service<Physics2DWorld>().bodyChanged(gameObject()); }

void Rigidbody2D::onDisable() {
    if (auto* world = engine().findService<Physics2DWorld>()) world->bodyChanged(gameObject());
}

ZUVY_REGISTER(Rigidbody2D) {
    // Writes to velocity by name go through setVelocity, so they raise velocityChanged_ too.
    cls.base<Component>()
        .field("mass", &Rigidbody2D::mass)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("linearDrag", &Rigidbody2D::linearDrag)
        .field("angularDrag", &Rigidbody2D::angularDrag)
        .field("isKinematic", &Rigidbody2D::isKinematic)
        .field("lockRotation", &Rigidbody2D::lockRotation)
        .property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::setVelocity);
}

}  // namespace zuvy
