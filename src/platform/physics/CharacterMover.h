#pragma once

// Moves character capsules by sweeping them through the physics world. Only
// the backend's sources include this.

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace zuvy {

class CharacterMotor;

class CharacterMover {
public:
    // A solid the capsule ran into or stood on during the move.
    struct Hit {
        const btCollisionObject* object = nullptr;
        Vec3 point{0, 0, 0};
        Vec3 normal{0, 0, 0};  // from the solid towards the character
    };

    explicit CharacterMover(btCollisionWorld& world) : world_(world) {}

    // One fixed step of `motor`, whose capsule is `body`; writes the new pose
    // to the motor's transform and to `body`, and appends what it touched.
    void move(CharacterMotor& motor, btCollisionObject& body, const Vec3& gravity, float dt, std::vector<Hit>& hits);

private:
    struct Sweep {
        bool hit = false;
        float fraction = 1;
        Vec3 normal{0, 0, 0};
        Vec3 point{0, 0, 0};
        const btCollisionObject* object = nullptr;
    };

    Sweep sweep(btCollisionObject& body, const Vec3& from, const Vec3& to) const;
    // Moves along `motion`, sliding along what it meets; returns where it ends.
    Vec3 slide(btCollisionObject& body, Vec3 from, const Vec3& motion, std::vector<Hit>& hits) const;
    // Pushes the capsule out of solids it overlaps (spawned or moved into them).
    Vec3 recover(btCollisionObject& body, Vec3 position, std::vector<Hit>& hits) const;

    btCollisionWorld& world_;
};

}  // namespace zuvy
