/*
 * Holds the velocity, forces and wake requests that game code gives a body until PhysicsWorld, a
 * friend of the class, takes them in. Velocity changes and impulses end in setVelocity, while
 * forces add up in a pending sum. The relative forms turn their vector by the object's rotation
 * and pass it to the world-axis forms. Enabling or disabling the component tells the world to look
 * at the object again.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

namespace {
// A massless dynamic body would take infinite velocity from any impulse.
constexpr float kMinimumMass = 1e-4f;
}  // namespace

// A mass of 0 or below, or one that is not a number, fails the comparison and becomes 0.0001, so
// addImpulse can divide by the result.
float Rigidbody::effectiveMass() const { return mass > kMinimumMass ? mass : kMinimumMass; }

void Rigidbody::setVelocity(const Vec3& velocity) {
    velocity_ = velocity;
    velocityChanged_ = true;
}

void Rigidbody::setAngularVelocity(const Vec3& velocity) {
    angularVelocity_ = velocity;
    velocityChanged_ = true;
}

void Rigidbody::addForce(const Vec3& force) {
    if (isKinematic) return;
    pendingForce_ += force;
    wakeRequested_ = true;
}

// An impulse of (0, 6, 0) on a mass of 2 adds 3 to the upward velocity.
void Rigidbody::addImpulse(const Vec3& impulse) {
    if (isKinematic) return;
    setVelocity(velocity_ + impulse / effectiveMass());
}

void Rigidbody::addRelativeForce(const Vec3& force) { addForce(transform().rotation() * force); }

void Rigidbody::addRelativeImpulse(const Vec3& impulse) { addImpulse(transform().rotation() * impulse); }

void Rigidbody::wake() { wakeRequested_ = true; }

void Rigidbody::onEnable() { engine().service<PhysicsWorld>().bodyChanged(gameObject()); }

void Rigidbody::onDisable() {
    if (auto* world = engine().findService<PhysicsWorld>()) world->bodyChanged(gameObject());
}

ZUVY_REGISTER(Rigidbody) {
    cls.base<Component>()
        .field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("lockRotation", &Rigidbody::lockRotation)
        .property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity)
        .op("Wake", &Rigidbody::wake);
}

}  // namespace zuvy
