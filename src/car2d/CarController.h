#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/WheelJoint2D.h"

namespace zuvy {

// Drives the car from the "Horizontal" axis (the left and right keys, the
// on-screen stick, a gamepad): the motors of every wheel joint on the
// chassis turn the wheels forward (+x) or back; with no input the wheels
// roll free. A car left on its roof is put back on its wheels after a moment.
class CarController : public Component {
public:
    Handle<Rigidbody2D> body;  // the chassis; its object carries the wheel joints
    float topSpeed = 1400;     // wheel turn at full input, degrees per second
    float motorTorque = 40;    // the motors' strongest push
    // Upside down and nearly still for this long, it is set upright again.
    float flipBackAfter = 2.0f;
    // Off once the race is over: the wheels then brake.
    bool driving = true;

    // The input this frame, -1 (back) to 1 (forward).
    float throttle() const { return throttle_; }
    // How often it was put back on its wheels.
    int flips() const { return flips_; }
    // Whether the object is the chassis or one of the wheels.
    bool isPart(const SceneObject& object) const;

    void onFirstFrame() override;
    void onFrame() override;

private:
    void drive(WheelJoint2D& joint) const;
    void putBackOnWheels();

    struct Wheel {
        Handle<WheelJoint2D> joint;
        Vec2 offset{0, 0};  // from the chassis, in its own axes
    };
    std::vector<Wheel> wheels_;
    float throttle_ = 0;
    float upsideDownFor_ = 0;
    int flips_ = 0;
};

}  // namespace zuvy
