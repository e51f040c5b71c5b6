#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace zuvy {

// Makes the first enabled collider on its object a moving body: dynamic
// (gravity, forces, contacts push it) or kinematic (it goes where its
// transform is put). Values written here reach the world at the next fixed
// step; velocity reads what the last step left.
class Rigidbody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;  // linear slowing, per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool lockRotation = false;

    Vec3 velocity() const { return velocity_; }
    void setVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const { return angularVelocity_; }  // radians per second
    void setAngularVelocity(const Vec3& velocity);

    // Forces act over the next step; impulses change the velocity at once.
    // World axes, or the body's own axes for the relative forms.
    void addForce(const Vec3& force);
    void addImpulse(const Vec3& impulse);
    void addRelativeForce(const Vec3& force);
    void addRelativeImpulse(const Vec3& impulse);

    // Dynamic bodies that came to rest stop being simulated until touched.
    bool isResting() const { return sleeping_; }
    void wake();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    float effectiveMass() const;

    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    Vec3 pendingForce_{0, 0, 0};
    bool velocityChanged_ = false;
    bool wakeRequested_ = false;
    bool sleeping_ = false;
};

}  // namespace zuvy
