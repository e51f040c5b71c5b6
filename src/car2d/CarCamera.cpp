/*
 * Follows a target by easing towards goal() after each frame. The first frame jumps there instead,
 * and velocity_ carries the easing from one frame to the next.
 */
#include "car2d/CarCamera.h"

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/time/Clock.h"

namespace zuvy {

namespace {
constexpr float kLookAheadSpeed = 10.0f;
}  // namespace

Vec3 CarCamera::goal() const {
    Vec3 at = target->position() + offset;
    // With lookAhead 3, 5 m/s shifts the goal by 1.5 m, and 10 m/s or more by 3 m.
    if (const auto* body = target->gameObject().getComponent<Rigidbody2D>())
        at.x += lookAhead * std::clamp(body->velocity().x / kLookAheadSpeed, -1.0f, 1.0f);
    return at;
}

// The first picture already shows the car.
void CarCamera::onFirstFrame() { transform().setPosition(goal()); }

void CarCamera::onAfterFrame() {
    const float dt = engine().clock().deltaTime();
    // With no time passed, position and velocity_ stay as they are.
    if (dt <= 0) return;
    transform().setPosition(smoothDamp(transform().position(), goal(), velocity_, smoothTime, dt));
}

ZUVY_REGISTER(CarCamera) {
    cls.field("target", &CarCamera::target)
        .field("offset", &CarCamera::offset)
        .field("smoothTime", &CarCamera::smoothTime)
        .field("lookAhead", &CarCamera::lookAhead);
}

}  // namespace zuvy
