/*
 * Moves a character's capsule through the physics world by one step. move() turns the input into a
 * horizontal motion and a yaw, then pushes the capsule out of overlaps, raises it, slides it
 * sideways and brings it down, each phase starting where the one before ended. The last three rest
 * on sweep(), which finds the nearest solid along a straight path. Contacts are gathered in hits
 * for the caller, while vertical speed and ground state stay in the motor for the next step.
 */
#include "platform/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsEntry.h"

namespace zuvy {

namespace {

// Gap kept between the capsule and what it stops against, so that the next
// sweep starts outside it.
constexpr float kSkin = 0.01f;
// Lengths and depths this small count as zero, which keeps zero vectors away from normalize and
// the divisions by a length.
constexpr float kTiny = 1e-5f;

// Solids only, never the character's own object.
bool blocks(const btCollisionObject* self, const btCollisionObject* other) {
    if (other == self) return false;
    // Objects without contact response can be walked through, so they must not stop a sweep.
    if (other->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    const PhysicsEntry* mine = entryOf(self);
    const PhysicsEntry* theirs = entryOf(other);
    // Bodies of the same owner do not block each other; if either has no entry, the other counts
    // as solid.
    return !(mine && theirs && mine->owner == theirs->owner);
}

// Keeps the nearest hit that faces the motion. Without the facing test, a capsule touching a wall
// could be held there even while walking away from it.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self_(self), motion_(to - from) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(self_, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A surface the motion leaves does not stop it.
        if (normal.dot(motion_) >= 0) return btScalar(1);
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const btCollisionObject* self_;
    btVector3 motion_;
};

// Adds up the pushes that lead out of each overlapping solid. The other object, point and normal
// are overwritten by each contact, so they describe the last one counted.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    explicit OverlapCallback(const btCollisionObject* self) : self_(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(self_, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
        // The distance is negative in an overlap: -0.02 is a depth of 0.02.
        const float depth = -static_cast<float>(cp.getDistance());
        if (depth <= kTiny) return 0;
        // The library's normal points from the second object towards the first.
        const bool selfFirst = first->getCollisionObject() == self_;
        const Vec3 away = toVec(cp.m_normalWorldOnB) * (selfFirst ? 1.0f : -1.0f);
        push += away * depth;
        deepest = std::max(deepest, depth);
        other = selfFirst ? second->getCollisionObject() : first->getCollisionObject();
        point = toVec(selfFirst ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
        normal = away;
        return 0;
    }

    const btCollisionObject* self_;
    Vec3 push{0, 0, 0};
    float deepest = 0;
    const btCollisionObject* other = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
};

// No rotation, so the capsule stays upright whatever way the object faces.
btTransform at(const Vec3& position) { return btTransform(btQuaternion::getIdentity(), toBt(position)); }

}  // namespace

CharacterMover::Sweep CharacterMover::sweep(btCollisionObject& body, const Vec3& from, const Vec3& to) const {
    // Callers multiply by the fraction even without a hit, so they rely on its default in Sweep.
    Sweep result;
    if (glm::length(to - from) < kTiny) return result;
    const auto* shape = static_cast<const btConvexShape*>(body.getCollisionShape());
    SweepCallback callback(&body, toBt(from), toBt(to));
    world_.convexSweepTest(shape, at(from), at(to), callback, 0);
    if (!callback.hasHit()) return result;
    result.hit = true;
    result.fraction = static_cast<float>(callback.m_closestHitFraction);
    result.normal = glm::normalize(toVec(callback.m_hitNormalWorld));
    result.point = toVec(callback.m_hitPointWorld);
    result.object = callback.m_hitCollisionObject;
    return result;
}

// Returns where the capsule ends up. Three attempts let it slide off one wall and on along the
// next; motion left after that is dropped.
Vec3 CharacterMover::slide(btCollisionObject& body, Vec3 from, const Vec3& motion, std::vector<Hit>& hits) const {
    Vec3 remaining = motion;
    for (int attempt = 0; attempt < 3 && glm::length(remaining) > kTiny; ++attempt) {
        const float length = glm::length(remaining);
        const Vec3 direction = remaining / length;
        const Sweep s = sweep(body, from, from + remaining);
        if (!s.hit) return from + remaining;
        hits.push_back({s.object, s.point, s.normal});
        // Stops kSkin short: 0.2 m hit at fraction 0.5 advances 0.09 m. The max keeps a capsule
        // already inside the gap from stepping back.
        from += direction * std::max(0.0f, s.fraction * length - kSkin);
        // Walls are met side-on: slide along their horizontal face only, so a
        // wall never lifts or presses the character.
        Vec3 wall(s.normal.x, 0, s.normal.z);
        // A flat floor or ceiling has no horizontal face to slide along.
        if (glm::length(wall) < kTiny) return from;
        wall = glm::normalize(wall);
        Vec3 left = remaining * (1 - s.fraction);
        // Removes the part going into the wall: (0.1, 0, 0.1) against normal (-1, 0, 0) leaves (0,
        // 0, 0.1).
        left -= wall * glm::dot(left, wall);
        // In a corner the second wall can turn the rest back against the wanted motion; stopping
        // avoids bouncing between the two.
        if (glm::dot(left, motion) <= 0) return from;
        remaining = left;
    }
    return from;
}

Vec3 CharacterMover::recover(btCollisionObject& body, Vec3 position, std::vector<Hit>& hits) const {
    // A push out of one solid may lead into another, so the test repeats, at most four times.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // contactTest reads the body's own transform, so each trial position has to be set first.
        body.setWorldTransform(at(position));
        OverlapCallback callback(&body);
        world_.contactTest(&body, callback);
        if (callback.deepest <= kTiny) break;
        hits.push_back({callback.other, callback.point, callback.normal});
        position += callback.push;
    }
    return position;
}

void CharacterMover::move(CharacterMotor& motor, btCollisionObject& body, const Vec3& gravity, float dt,
                          std::vector<Hit>& hits) {
    Transform& transform = motor.transform();
    const Vec3 up(0, 1, 0);

    // Where the input points, in world axes or in the reference object's yaw.
    Vec3 wish(motor.input.x, 0, motor.input.z);
    if (SceneObject* reference = motor.moveRelativeTo.get()) {
        Vec3 forward = reference->transform().forward();
        forward.y = 0;
        // A reference looking straight up or down has no yaw to read, so the world-axis input
        // stays.
        if (glm::length(forward) > kTiny) {
            forward = glm::normalize(forward);
            const Vec3 right = glm::cross(up, forward);
            wish = right * motor.input.x + forward * motor.input.z;
        }
    }
    // Input (1, 0, 1) has length 1.41 and is capped to full speed; a half-pushed stick keeps its
    // 0.5.
    const float amount = std::min(1.0f, glm::length(wish));
    Vec3 horizontal(0);
    if (amount > kTiny && motor.moveSpeed > 0) {
        const Vec3 direction = glm::normalize(wish);
        horizontal = direction * amount * motor.moveSpeed * dt;
        // Facing +z is yaw 0 and +x is 90 degrees. The motion takes the new direction at once,
        // while the yaw follows by at most turnSpeed * dt: 14.4 degrees for 720 at 0.02 s.
        const float targetYaw = std::atan2(direction.x, direction.z) * kRadToDeg;
        const float yaw = moveTowardsAngle(transform.eulerAngles().y, targetYaw, motor.turnSpeed * dt);
        transform.setRotation(quatFromEuler(Vec3(0, yaw, 0)));
    }

    // Saved because grounded_ is rewritten below, while the lift and the snap depend on how the
    // step began.
    const bool wasGrounded = motor.grounded_;
    if (wasGrounded && motor.verticalSpeed_ <= 0) {
        // Standing on ground gathers no fall speed, so walking off an edge starts the fall from
        // zero.
        motor.verticalSpeed_ = 0;
    } else {
        motor.verticalSpeed_ += gravity.y * dt;
    }

    // From the object's origin to the capsule's center, taken after the turn because the yaw can
    // move it; subtracted again at the end.
    const Vec3 offset = transform.rotation() * motor.worldShape().center;
    const Vec3 start = transform.position() + offset;
    Vec3 position = recover(body, start, hits);

    // Up: the launch, or the lift that lets the slide pass over a low step.
    float lifted = 0;
    if (motor.verticalSpeed_ > 0) {
        const float rise = motor.verticalSpeed_ * dt;
        const Sweep s = sweep(body, position, position + up * rise);
        if (s.hit) {
            hits.push_back({s.object, s.point, s.normal});
            // A ceiling ends the rise, and gravity starts the fall from zero in the next step.
            motor.verticalSpeed_ = 0;
        }
        position += up * std::max(0.0f, s.fraction * rise - (s.hit ? kSkin : 0.0f));
    } else if (wasGrounded && motor.stepHeight > 0 && glm::length(horizontal) > kTiny) {
        const Sweep s = sweep(body, position, position + up * motor.stepHeight);
        // Remembered so that the way down can take it back; a low ceiling shortens it.
        lifted = std::max(0.0f, s.fraction * motor.stepHeight - (s.hit ? kSkin : 0.0f));
        position += up * lifted;
    }

    position = slide(body, position, horizontal, hits);

    // Down: undo the lift, fall, and keep to the ground on the way down a step.
    if (motor.verticalSpeed_ > 0) {
        motor.grounded_ = false;
    } else {
        const float fall = -motor.verticalSpeed_ * dt;
        // At least twice the skin, so that even with a zero step height the sweep reaches past the
        // gap kept above the ground.
        const float snap = wasGrounded ? std::max(motor.stepHeight, kSkin * 2) : 0.0f;
        // With lift and step height both 0.3 and no fall, it looks 0.6 down: enough to undo the
        // lift and follow a step 0.3 lower.
        const float drop = lifted + fall + snap;
        const Sweep s = sweep(body, position, position - up * drop);
        // The normal's y is the cosine of the slope: a 45 degree limit gives 0.707, so 30 degrees
        // (0.866) is ground and 60 degrees (0.5) is not.
        const float walkable = std::cos(motor.maxSlope * kDegToRad);
        if (s.hit) {
            hits.push_back({s.object, s.point, s.normal});
            position -= up * std::max(0.0f, s.fraction * drop - kSkin);
            motor.grounded_ = s.normal.y >= walkable;
            // On ground too steep to stand on the speed is kept, and gravity adds to it in the
            // next step.
            if (motor.grounded_) motor.verticalSpeed_ = 0;
        } else {
            // Off an edge: no snapping down into the air.
            position -= up * (lifted + fall);
            motor.grounded_ = false;
        }
    }

    // recover() left the body at a trial position, so the final one is written back and its bounds
    // updated for later queries.
    body.setWorldTransform(at(position));
    world_.updateSingleAabb(&body);
    transform.setPosition(position - offset);
    // Measured from before recover(), so it is the distance really covered, pushes included; dt
    // must not be zero.
    motor.velocity_ = (position - start) / dt;
}

}  // namespace zuvy
