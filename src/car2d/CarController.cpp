/*
 * Turns the input axis into motor settings for each wheel joint and rights a car that has lain on
 * its roof long enough. onFirstFrame must run while the car is still in its built pose, because
 * the wheel offsets it records there are what putBackOnWheels uses to put the car together again.
 * Driving, righting and isPart all work from that one list, and skip joints or wheels whose handle
 * is empty.
 */
#include "car2d/CarController.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/time/Clock.h"

namespace zuvy {

namespace {

constexpr float kDeadZone = 0.05f;
// Tilted further than this from upright, the car counts as on its roof.
constexpr float kUpsideDownDegrees = 110.0f;
// Slower than this (metres per second), it counts as stuck there.
constexpr float kStuckSpeed = 0.6f;
constexpr float kLiftOnFlip = 1.0f;

// Follows the turned x axis: pointing straight up it gives 90. The result lies between -180 and
// 180, so callers take its absolute value as the tilt.
float planarAngleDegrees(const Transform& t) {
    const Vec3 x = t.rotation() * Vec3(1, 0, 0);
    return std::atan2(x.y, x.x) * kRadToDeg;
}

Vec2 planar(const Vec3& v) { return Vec2(v.x, v.y); }

// Positive degrees turn anticlockwise: (1, 0) by 90 becomes (0, 1).
Vec2 rotated(const Vec2& v, float degrees) {
    const float a = degrees * kDegToRad;
    return Vec2(v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a));
}

}  // namespace

void CarController::onFirstFrame() {
    const Transform& chassis = body->transform();
    const float angle = planarAngleDegrees(chassis);
    const Vec2 at = planar(chassis.position());
    wheels_.clear();
    for (WheelJoint2D* joint : body->gameObject().getComponents<WheelJoint2D>()) {
        Wheel w;
        w.joint = joint;
        // Turning back by the chassis angle gives an offset in the chassis's own axes. With the
        // chassis at 90 degrees, a wheel 1 m above it is stored as (1, 0).
        if (const Rigidbody2D* wheel = joint->wheel.get())
            w.offset = rotated(planar(wheel->transform().position()) - at, -angle);
        wheels_.push_back(w);
    }
}

void CarController::onFrame() {
    const float axis = engine().service<Input>().axis("Horizontal");
    // An axis of 0.04 counts as no input, while 0.06 passes unscaled. This must be set before the
    // loop below, since drive() reads throttle_.
    throttle_ = driving && std::abs(axis) > kDeadZone ? std::clamp(axis, -1.0f, 1.0f) : 0.0f;
    for (const Wheel& w : wheels_)
        if (WheelJoint2D* joint = w.joint.get()) drive(*joint);

    const float tilt = std::abs(planarAngleDegrees(body->transform()));
    const bool stuck = tilt > kUpsideDownDegrees && glm::length(body->velocity()) < kStuckSpeed;
    // The time must be unbroken: one frame upright or moving faster starts it again from zero.
    upsideDownFor_ = stuck ? upsideDownFor_ + engine().clock().deltaTime() : 0.0f;
    if (upsideDownFor_ >= flipBackAfter) putBackOnWheels();
}

// Until onFirstFrame has filled the wheel list, only the chassis matches.
bool CarController::isPart(const SceneObject& object) const {
    const Rigidbody2D* chassis = body.get();
    if (chassis && &chassis->gameObject() == &object) return true;
    for (const Wheel& w : wheels_) {
        const WheelJoint2D* joint = w.joint.get();
        const Rigidbody2D* wheel = joint ? joint->wheel.get() : nullptr;
        if (wheel && &wheel->gameObject() == &object) return true;
    }
    return false;
}

void CarController::drive(WheelJoint2D& joint) const {
    if (!driving) {
        joint.motorOn = true;  // a motor held at 0 is a brake
        joint.motorSpeed = 0;
        joint.motorMaxTorque = motorTorque;
        return;
    }
    // At half throttle and a topSpeed of 1400 the motor is set to -700 degrees per second.
    joint.motorOn = throttle_ != 0;
    // Clockwise turns roll the car towards +x.
    joint.motorSpeed = -throttle_ * topSpeed;
    joint.motorMaxTorque = motorTorque;
}

void CarController::putBackOnWheels() {
    upsideDownFor_ = 0;
    ++flips_;
    Transform& chassis = body->transform();
    const Vec3 at = chassis.position() + Vec3(0, kLiftOnFlip, 0);
    chassis.setPosition(at);
    // The identity rotation (w comes first). With the chassis unturned, the stored offsets can be
    // added below without rotating them.
    chassis.setRotation(Quat(1, 0, 0, 0));
    body->setVelocity(Vec2(0));
    body->setAngularVelocity(0);
    for (const Wheel& w : wheels_) {
        const WheelJoint2D* joint = w.joint.get();
        Rigidbody2D* wheel = joint ? joint->wheel.get() : nullptr;
        if (!wheel) continue;
        // Wheels move in the plane only; each keeps its own depth.
        wheel->transform().setPosition(Vec3(planar(at) + w.offset, wheel->transform().position().z));
        wheel->setVelocity(Vec2(0));
        wheel->setAngularVelocity(0);
    }
}

ZUVY_REGISTER(CarController) {
    cls.field("body", &CarController::body)
        .field("topSpeed", &CarController::topSpeed)
        .field("motorTorque", &CarController::motorTorque)
        .field("flipBackAfter", &CarController::flipBackAfter)
        .field("driving", &CarController::driving)
        .op("throttle", &CarController::throttle)
        .op("flips", &CarController::flips);
}

}  // namespace zuvy
