#pragma once

// The physics world's record of one collider. Only the backend's sources
// include this.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include "platform/core/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/Rigidbody.h"

namespace zuvy {

enum class BodyRole { Fixed, Dynamic, Kinematic, Character };

// Everything that, when it changes, means the library object is made anew.
struct BuildSignature {
    BodyRole role = BodyRole::Fixed;
    bool trigger = false;
    ColliderShape shape;
    float mass = 0;
    bool useGravity = true;
    float drag = 0;
    float angularDrag = 0;
    bool lockRotation = false;

    friend bool operator==(const BuildSignature&, const BuildSignature&) = default;
};

struct PhysicsEntry {
    std::uint64_t serial = 0;  // order of arrival: the world's deterministic order
    Handle<Collider> collider;
    Handle<Rigidbody> body;  // set when this collider is its object's moving body
    ObjectId owner;          // the collider's object: its colliders never meet each other
    bool roleDirty = true;   // the object's body or colliders changed
    bool badSizeReported = false;

    bool inWorld = false;
    BuildSignature built;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for moving bodies

    // The object's pose as the world last read or wrote it.
    Vec3 lastPosition{0, 0, 0};
    Quat lastRotation{1, 0, 0, 0};
    // How fast it went into this step's contacts (a body's velocity before the
    // solver changed it).
    Vec3 stepVelocity{0, 0, 0};

    BodyRole role() const { return built.role; }
    bool isTrigger() const { return built.trigger; }
    btRigidBody* rigidBody() const { return btRigidBody::upcast(object.get()); }
};

// The entry behind a library object, or nullptr for objects not of ours.
inline PhysicsEntry* entryOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsEntry*>(object->getUserPointer()) : nullptr;
}

}  // namespace zuvy
