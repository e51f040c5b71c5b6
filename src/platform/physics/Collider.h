#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/physics/ColliderShape.h"

namespace zuvy {

class Rigidbody;

// A solid or trigger volume on an object. It follows its object: changes of
// pose, size and flags reach the physics world at the next fixed step; a
// disabled collider, or one on an inactive object, leaves the world at once.
// Without a Rigidbody on the same object it is fixed (moved only by code).
class Collider : public Component {
public:
    Vec3 center{0, 0, 0};  // offset from the object's origin, in its own axes
    bool isTrigger = false;

    // The shape in world units, the object's scale applied.
    virtual ColliderShape worldShape() const = 0;
    // Why the configured size makes no shape, or empty when it is fine.
    virtual std::string sizeError() const = 0;
    // The character motor is a collider of its own kind: it moves by sweeps.
    virtual bool isCharacter() const { return false; }

    // The live Rigidbody on this object, if any.
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

protected:
    // The object's scale, sign dropped (mirrored objects collide like plain ones).
    Vec3 absoluteScale() const;
};

}  // namespace zuvy
