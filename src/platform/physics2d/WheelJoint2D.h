#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace zuvy {

// Holds a wheel body to this object's body on a sprung axis and, with the
// motor on, turns it. Both objects need a Rigidbody2D and a 2D collider.
class WheelJoint2D : public Component {
public:
    Handle<Rigidbody2D> wheel;
    Vec2 anchor{0, 0};                 // on this body, in its own axes
    Vec2 wheelAnchor{0, 0};            // on the wheel, in its own axes
    float suspensionAngle = 90.0f;     // degrees from this body's x axis
    float suspensionFrequency = 2.0f;  // Hz; 0 makes the axis rigid
    float suspensionDamping = 0.7f;
    bool motorOn = false;
    // Degrees per second the motor drives the wheel at, counter-clockwise
    // positive, with at most this much torque.
    float motorSpeed = 0.0f;
    float motorMaxTorque = 10000.0f;

    // The wheel's turning speed relative to this body, degrees per second.
    float wheelSpeed() const { return wheelSpeed_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics2DWorld;
    float wheelSpeed_ = 0;
};

}  // namespace zuvy
