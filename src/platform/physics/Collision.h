#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

class Collider;
class Rigidbody;

// One new contact between two solid colliders, as the object on one side sees
// it. Event data: read it in the callback, do not keep it.
struct Collision {
    Handle<Collider> collider;       // the other side's collider
    Handle<SceneObject> gameObject;  // the other side's object
    Handle<Rigidbody> rigidbody;     // the other side's body, when it has one
    Vec3 point{0, 0, 0};             // where they touch, in world space
    Vec3 normal{0, 0, 0};            // unit, from the other side towards this object
    Vec3 relativeVelocity{0, 0, 0};  // this object's velocity minus the other's
};

}  // namespace zuvy
