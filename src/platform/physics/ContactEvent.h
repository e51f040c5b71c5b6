#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace zuvy {

class Collider;
class Rigidbody;

// A new contact found in a step, held until the step is over.
struct ContactEvent {
    bool trigger = false;
    Handle<Collider> a, b;
    Handle<Rigidbody> bodyA, bodyB;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};  // from b towards a
    Vec3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
};

// Hands a contact to the live components of both objects, a's side first.
// Each call is guarded, so one failing component leaves the others served.
void deliverContact(const ContactEvent& event);

}  // namespace zuvy
