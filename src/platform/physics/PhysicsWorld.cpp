/*
 * Runs the game's colliders through Bullet in fixed steps and reports new contacts. Each collider
 * has an entry that holds its library object and the signature it was built from. In fixedStep,
 * sync takes in changes made by game code, characters are swept, the library steps, poses and
 * velocities go back to the game's objects, and touches are gathered. The tracker then picks out
 * the pairs that are new, and these are delivered last. Contacts name colliders by serial, so
 * entries must stay sorted by it.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/ContactEvent.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"

namespace zuvy {

namespace {

// Box shapes keep a rounded margin inside their faces; it must stay well
// inside thin boxes.
constexpr float kBoxMargin = 0.04f;

// Colliders of one object never meet, and two fixed solids give nothing, so
// neither kind of pair is ever tested.
struct PairFilter : btOverlapFilterCallback {
    // Can be asked as soon as an object is added, so owner, role and trigger flag must be in the
    // entry by then. A trigger passes even when both sides are fixed.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsEntry* a = entryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsEntry* b = entryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        if (a->owner == b->owner) return false;
        return a->isTrigger() || b->isTrigger() || a->role() != BodyRole::Fixed || b->role() != BodyRole::Fixed;
    }
};

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(toBt(s.halfExtents));
            const float smallest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
            // A smallest half extent of 0.5 keeps the margin of 0.04, while one of 0.02 gets 0.01.
            box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
            return box;
        }
        case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(s.radius);
        case ColliderShape::Kind::Capsule: {
            // The library's capsule height leaves out the caps: height 2 and radius 0.5 give a
            // cylinder of 1. A height below the diameter gives 0, which is a sphere.
            const float cylinder = std::max(0.0f, s.height - 2 * s.radius);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
            return std::make_unique<btCapsuleShape>(s.radius, cylinder);
        }
    }
    return nullptr;
}

// The library's pose sits at the shape's center, not at the object's origin. writeBack undoes this
// offset, so the two must stay in step.
btTransform shapePose(const Vec3& position, const Quat& rotation, const Vec3& center) {
    return btTransform(toBt(rotation), toBt(position + rotation * center));
}

}  // namespace

// The library's world. It is made anew for every scene: its inner orders
// (pair tables, tree layout) depend on its whole history, and a level must
// play the same however many levels came before it.
// The library's default pools hold thousands of contacts and are filled in
// advance: 4 MB a world. A level touches a few hundred pairs at most, and past
// the pools the library allocates what it needs.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

struct Simulation {
    btDefaultCollisionConfiguration configuration{poolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps pointers to the members above, so they must be declared before it: members
    // are destroyed in reverse order.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    CharacterMover mover{world};

    explicit Simulation(const Vec3& gravity) {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Fixed colliders keep their bounds until they are moved; refreshing
        // every bound every step would cost more than the whole simulation.
        world.setForceUpdateAllAabbs(false);
        world.setGravity(toBt(gravity));
    }
};

struct PhysicsWorld::Impl {
    Vec3 gravity{0, -9.81f, 0};
    std::unique_ptr<Simulation> sim = std::make_unique<Simulation>(gravity);

    std::vector<std::unique_ptr<PhysicsEntry>> entries;  // ordered by serial
    std::uint64_t nextSerial = 1;
    ContactTracker tracker;
    std::vector<CharacterMover::Hit> hits;

    // The library objects must leave the world while it still exists.
    ~Impl() { clear(); }

    btDiscreteDynamicsWorld& world() const { return sim->world; }

    // A fresh library world; colliders still here are built into it again.
    void renew() {
        // Objects leave the old world before it is destroyed. With inWorld false, the next sync
        // builds them into the new one. As the tracker is emptied too, pairs that still touch
        // count as new again.
        for (auto& e : entries) leaveWorld(*e);
        sim = std::make_unique<Simulation>(gravity);
        tracker.clear();
    }

    PhysicsEntry* bySerial(std::uint64_t serial) const {
        // Binary search, valid because serials grow, entries are appended and erasing keeps their
        // order.
        auto it = std::lower_bound(entries.begin(), entries.end(), serial,
                                   [](const auto& e, std::uint64_t s) { return e->serial < s; });
        return it != entries.end() && (*it)->serial == serial ? it->get() : nullptr;
    }

    void leaveWorld(PhysicsEntry& e) {
        if (e.object) {
            // The world points to the object and the object to the shape, so they are released in
            // that order.
            world().removeCollisionObject(e.object.get());
            e.object.reset();
        }
        e.shape.reset();
        e.inWorld = false;
    }

    void drop(std::size_t index) {
        PhysicsEntry& e = *entries[index];
        leaveWorld(e);
        tracker.forget(e.serial);
        // Copied because the erase destroys the entry. The object's other colliders are marked
        // since one of them may now have to carry the body.
        const ObjectId owner = e.owner;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
        markObject(owner);
    }

    void markObject(ObjectId owner) {
        for (auto& e : entries)
            if (e->owner == owner) e->roleDirty = true;
    }

    void clear() {
        for (auto& e : entries) leaveWorld(*e);
        entries.clear();
        tracker.clear();
    }

    // Which collider of an object carries its body: the first live one.
    void resolveBody(PhysicsEntry& e, Collider& c) {
        e.roleDirty = false;
        e.body = nullptr;
        if (c.isCharacter()) return;
        Rigidbody* body = c.attachedRigidbody();
        if (!body) return;
        // Stops at the first live collider that is not a character, whether or not it is this one.
        // With a box and then a sphere beside one Rigidbody, the box gets the body and the sphere
        // gets none, which makes it Fixed.
        for (const auto& component : c.gameObject().components()) {
            auto* candidate = dynamic_cast<Collider*>(component.get());
            if (!candidate || !candidate->isLive() || candidate->isCharacter()) continue;
            if (candidate == &c) e.body = body;
            return;
        }
    }

    // What the collider asks for now; syncEntry rebuilds when it differs from what was built. Body
    // settings are read for Dynamic alone, so changing the drag of a kinematic body rebuilds
    // nothing.
    BuildSignature signatureOf(const PhysicsEntry& e, const Collider& c) const {
        BuildSignature s;
        s.shape = c.worldShape();
        s.trigger = c.isTrigger && !c.isCharacter();
        if (c.isCharacter()) {
            s.role = BodyRole::Character;
        } else if (const Rigidbody* body = e.body.get()) {
            s.role = body->isKinematic ? BodyRole::Kinematic : BodyRole::Dynamic;
            if (s.role == BodyRole::Dynamic) {
                s.mass = body->effectiveMass();
                s.useGravity = body->useGravity;
                // A rate per second, which build turns into the library's damping: drag 2 gives 1
                // - e^-2, about 0.865, so about 0.135 of the speed is left after a second.
                s.drag = body->drag;
                s.angularDrag = body->angularDrag;
                s.lockRotation = body->lockRotation;
            }
        }
        return s;
    }

    // Makes the library object anew and puts it in the world. A Dynamic or Kinematic role requires
    // e.body to be set, as signatureOf has just found it. Flags, activation state and user pointer
    // are set before the object is added, because adding reads them and may already call
    // PairFilter.
    void build(PhysicsEntry& e, Collider& c, const BuildSignature& s) {
        leaveWorld(e);
        e.built = s;
        e.shape = makeShape(s.shape);
        const Vec3 position = c.transform().position();
        const Quat rotation = c.transform().rotation();
        const btTransform pose = shapePose(position, rotation, s.shape.center);
        if (s.role == BodyRole::Dynamic || s.role == BodyRole::Kinematic) {
            Rigidbody& body = *e.body;
            const float mass = s.role == BodyRole::Dynamic ? s.mass : 0.0f;
            btVector3 inertia(0, 0, 0);
            if (mass > 0) e.shape->calculateLocalInertia(mass, inertia);
            // No motion state is given, so syncEntry and writeBack exchange poses directly through
            // the world transform.
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.shape.get(), inertia);
            info.m_startWorldTransform = pose;
            auto rigid = std::make_unique<btRigidBody>(info);
            int flags = rigid->getCollisionFlags();
            if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            if (s.role == BodyRole::Kinematic) {
                flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
                // Adding a body of zero mass would otherwise put it to sleep, and the library
                // works out no velocity for a sleeping kinematic body.
                rigid->setActivationState(DISABLE_DEACTIVATION);
            } else {
                // Carries the velocity over, so a body rebuilt in flight because its mass or shape
                // changed keeps moving.
                rigid->setLinearVelocity(toBt(body.velocity_));
                rigid->setAngularVelocity(toBt(body.angularVelocity_));
                // The library damps by a fraction per second; this matches "drag" per second.
                rigid->setDamping(1 - std::exp(-std::max(0.0f, s.drag)), 1 - std::exp(-std::max(0.0f, s.angularDrag)));
                if (s.lockRotation) rigid->setAngularFactor(0);
                // Must be set before addRigidBody, which otherwise gives the body the world's
                // gravity. It also keeps later changes of the world's gravity from reaching it.
                if (!s.useGravity) rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            }
            rigid->setCollisionFlags(flags);
            rigid->setUserPointer(&e);
            e.object = std::move(rigid);
            world().addRigidBody(e.rigidBody(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            if (s.role == BodyRole::Dynamic)
                e.rigidBody()->setGravity(s.useGravity ? toBt(gravity) : btVector3(0, 0, 0));
            body.velocityChanged_ = false;
        } else {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(e.shape.get());
            object->setWorldTransform(pose);
            int flags = s.role == BodyRole::Character ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                      : btCollisionObject::CF_STATIC_OBJECT;
            if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            object->setCollisionFlags(flags);
            // Characters are tested every step; fixed colliders only in steps
            // they are moved, so scenery never reports touching scenery.
            object->setActivationState(s.role == BodyRole::Character ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
            object->setUserPointer(&e);
            e.object = std::move(object);
            world().addCollisionObject(e.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
        e.inWorld = true;
        e.lastPosition = position;
        e.lastRotation = rotation;
    }

    void reportBadSize(PhysicsEntry& e, const Collider& c, const std::string& why) {
        // One log line per spell of bad size, not one per step; syncEntry clears the flag once the
        // size is fine.
        if (e.badSizeReported) return;
        e.badSizeReported = true;
        c.engine().log().write(c.className() + " on '" + c.gameObject().path() + "': " + why +
                               "; it takes no part in physics");
    }

    // Takes in what game code changed since the last step.
    void syncEntry(PhysicsEntry& e, Collider& c) {
        // Must come before signatureOf, which takes the role from e.body.
        if (e.roleDirty) resolveBody(e, c);
        if (const std::string why = c.sizeError(); !why.empty()) {
            reportBadSize(e, c, why);
            leaveWorld(e);
            return;
        }
        e.badSizeReported = false;
        const BuildSignature s = signatureOf(e, c);
        if (!s.shape.usable()) {  // scaled to nothing: out of the world until it grows back
            leaveWorld(e);
            return;
        }
        if (!e.inWorld || !(s == e.built)) {
            build(e, c, s);
            return;
        }
        const Vec3 position = c.transform().position();
        const Quat rotation = c.transform().rotation();
        // Compared exactly: the last pose was read from this same transform, so a difference means
        // that something else moved the object.
        const bool moved = position != e.lastPosition || rotation != e.lastRotation;
        btCollisionObject& object = *e.object;
        switch (e.role()) {
            case BodyRole::Fixed:
                if (moved) {
                    object.setWorldTransform(shapePose(position, rotation, e.built.shape.center));
                    // The step does not refresh the bounds of sleeping objects, so a moved fixed
                    // collider refreshes its own. It is awake for this step, so that it is tested
                    // even against sleeping bodies, and sleeps again at the first sync without a
                    // move.
                    world().updateSingleAabb(&object);
                    object.forceActivationState(ACTIVE_TAG);
                } else if (object.getActivationState() != ISLAND_SLEEPING) {
                    object.forceActivationState(ISLAND_SLEEPING);
                }
                break;
            case BodyRole::Kinematic:
                if (moved) {
                    // The world pose alone is set. The step compares it with the previous one to
                    // work out a velocity, which writeBack reads: 0.1 units in a step of 0.02 s
                    // would give 5 per second.
                    object.setWorldTransform(shapePose(position, rotation, e.built.shape.center));
                    world().updateSingleAabb(&object);
                }
                break;
            case BodyRole::Dynamic: {
                btRigidBody& rigid = *e.rigidBody();
                Rigidbody& body = *e.body;
                if (moved) {  // put somewhere by code: it continues from there
                    const btTransform pose = shapePose(position, rotation, e.built.shape.center);
                    rigid.setWorldTransform(pose);
                    rigid.setInterpolationWorldTransform(pose);
                    world().updateSingleAabb(&rigid);
                    // Without this, a sleeping body would stay hanging where it was put.
                    rigid.activate(true);
                }
                if (body.velocityChanged_) {
                    rigid.setLinearVelocity(toBt(body.velocity_));
                    rigid.setAngularVelocity(toBt(body.angularVelocity_));
                    body.velocityChanged_ = false;
                    rigid.activate(true);
                }
                if (body.pendingForce_ != Vec3(0)) {
                    // The library clears forces after the step, so a force acts for one step and
                    // must be added again to go on.
                    rigid.applyCentralForce(toBt(body.pendingForce_));
                    body.pendingForce_ = Vec3(0);
                    rigid.activate(true);
                }
                if (body.wakeRequested_) {
                    body.wakeRequested_ = false;
                    rigid.activate(true);
                }
                // Taken after the changes by code and before the solver runs, so a landing body
                // reports the speed it fell with, not what the impact left of it.
                e.stepVelocity = toVec(rigid.getLinearVelocity());
                break;
            }
            case BodyRole::Character: break;  // the mover places it
        }
        e.lastPosition = position;
        e.lastRotation = rotation;
    }

    void sync() {
        for (std::size_t i = 0; i < entries.size();) {
            PhysicsEntry& e = *entries[i];
            Collider* c = e.collider.get();
            if (!c || !c->isLive()) {
                drop(i);
                continue;
            }
            syncEntry(e, *c);
            ++i;
        }
    }

    void moveCharacters() {
        const float dt = Clock::kFixedStep;
        for (auto& entry : entries) {
            PhysicsEntry& e = *entry;
            if (!e.inWorld || e.role() != BodyRole::Character) continue;
            // The cast relies on isCharacter(): a collider class that returns true there must be a
            // CharacterMotor. The pointer is not null, as sync has just dropped entries whose
            // collider is gone.
            auto* motor = static_cast<CharacterMotor*>(e.collider.get());
            hits.clear();
            sim->mover.move(*motor, *e.object, gravity, dt, hits);
            e.stepVelocity = motor->velocity();
            e.lastPosition = motor->transform().position();
            e.lastRotation = motor->transform().rotation();
            // A hit's normal points from the solid to the character, as touch expects with the
            // character first. These touches come before those of gatherManifolds, so where both
            // report a pair, the sweep's point and normal are kept.
            for (const auto& hit : hits) {
                if (const PhysicsEntry* other = entryOf(hit.object))
                    tracker.touch(e.serial, other->serial, hit.point, hit.normal);
            }
        }
    }

    void writeBack() {
        for (auto& entry : entries) {
            PhysicsEntry& e = *entry;
            if (!e.inWorld) continue;
            if (e.role() == BodyRole::Kinematic) {
                e.body->velocity_ = e.stepVelocity = toVec(e.rigidBody()->getLinearVelocity());
                continue;
            }
            if (e.role() != BodyRole::Dynamic) continue;
            const btRigidBody& rigid = *e.rigidBody();
            Rigidbody& body = *e.body;
            const btTransform& pose = rigid.getWorldTransform();
            const Quat rotation = toQuat(pose.getRotation());
            Transform& transform = body.transform();
            transform.setRotation(rotation);
            // Undoes shapePose: with no rotation, a center of (0, 1, 0) and a shape at height 3,
            // the object goes to height 2.
            transform.setPosition(toVec(pose.getOrigin()) - rotation * e.built.shape.center);
            // Read back from the transform, not reused: syncEntry compares exactly, so a rounding
            // difference would count as a move by code and wake the body.
            e.lastPosition = transform.position();
            e.lastRotation = transform.rotation();
            body.velocity_ = toVec(rigid.getLinearVelocity());
            body.angularVelocity_ = toVec(rigid.getAngularVelocity());
            body.sleeping_ = !rigid.isActive();
        }
    }

    // Reports at most one touch per manifold. Triggers have manifolds too: their flag stops the
    // response, not the detection.
    void gatherManifolds() {
        const int count = sim->dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* m = sim->dispatcher.getManifoldByIndexInternal(i);
            // The library keeps points up to a small gap apart (it stops a body
            // just before it lands), so any point it keeps is a touch.
            int closest = -1;
            // Picks the smallest distance, which is negative for an overlap: of 0.01, -0.02 and 0
            // it takes the second.
            for (int p = 0; p < m->getNumContacts(); ++p) {
                if (closest < 0 || m->getContactPoint(p).getDistance() < m->getContactPoint(closest).getDistance())
                    closest = p;
            }
            // A manifold can be empty while just the bounds overlap.
            if (closest < 0) continue;
            const PhysicsEntry* a = entryOf(m->getBody0());
            const PhysicsEntry* b = entryOf(m->getBody1());
            if (!a || !b) continue;
            const btManifoldPoint& point = m->getContactPoint(closest);
            const Vec3 where = (toVec(point.getPositionWorldOnA()) + toVec(point.getPositionWorldOnB())) * 0.5f;
            // The library's normal on B points towards A, the direction touch expects with A
            // first.
            tracker.touch(a->serial, b->serial, where, toVec(point.m_normalWorldOnB));
        }
    }

    // Events hold handles and copied values, with no pointer to an entry, because callbacks can
    // drop entries while later events wait. Call it once per step: finishStep also makes this
    // step's pairs the previous ones.
    std::vector<ContactEvent> newContacts() {
        std::vector<ContactEvent> events;
        for (const auto& touch : tracker.finishStep()) {
            const PhysicsEntry* a = bySerial(touch.a);
            const PhysicsEntry* b = bySerial(touch.b);
            if (!a || !b) continue;
            ContactEvent event;
            event.trigger = a->isTrigger() || b->isTrigger();
            event.a = a->collider;
            event.b = b->collider;
            event.bodyA = a->body;
            event.bodyB = b->body;
            event.point = touch.point;
            event.normal = touch.normal;
            event.velocityA = a->stepVelocity;
            event.velocityB = b->stepVelocity;
            events.push_back(std::move(event));
        }
        return events;
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(const Vec3& gravity) {
    // Kept as well as passed on, since renew and build read it from here.
    impl_->gravity = gravity;
    impl_->world().setGravity(toBt(gravity));
}

std::optional<RayHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            bool hitTriggers) const {
    const float length = glm::length(direction);
    // A direction too short to normalize gives no hit. Written as !(x > 0), the second test also
    // turns away NaN.
    if (length < 1e-6f || !(maxDistance > 0)) return std::nullopt;
    const Vec3 to = origin + direction / length * maxDistance;

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& from, const btVector3& to, bool triggers)
            : ClosestRayResultCallback(from, to), triggers_(triggers) {}
        // Replaces the library's group and mask test. Triggers are known by the no-response flag
        // that build gives them.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return triggers_ || !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        bool triggers_;
    } callback(toBt(origin), toBt(to), hitTriggers);

    // Tests the poses the world last took in: an object moved by code since then is still hit at
    // its old place until the next sync.
    impl_->world().rayTest(toBt(origin), toBt(to), callback);
    if (!callback.hasHit()) return std::nullopt;
    const PhysicsEntry* entry = entryOf(callback.m_collisionObject);
    if (!entry || !entry->collider.get()) return std::nullopt;
    RayHit hit;
    hit.collider = entry->collider;
    hit.point = toVec(callback.m_hitPointWorld);
    hit.normal = glm::normalize(toVec(callback.m_hitNormalWorld));
    // The fraction is of the whole ray, whatever the length of direction: 0.25 of 10 gives 2.5.
    hit.distance = static_cast<float>(callback.m_closestHitFraction) * maxDistance;
    return hit;
}

std::size_t PhysicsWorld::simulatedCount() const {
    return static_cast<std::size_t>(
        std::count_if(impl_->entries.begin(), impl_->entries.end(), [](const auto& e) { return e->inWorld; }));
}

std::size_t PhysicsWorld::touchingCount() const { return impl_->tracker.touchingCount(); }

// The order matters. sync comes first so that the step sees live colliders in their current poses,
// and it records the velocities before impact. writeBack comes before delivery, so callbacks find
// the new poses in the transforms.
void PhysicsWorld::fixedStep() {
    Impl& w = *impl_;
    w.sync();
    w.moveCharacters();
    // With zero substeps the library does one step of exactly this length and carries no time
    // over.
    w.world().stepSimulation(Clock::kFixedStep, 0, Clock::kFixedStep);
    w.writeBack();
    w.gatherManifolds();
    // Delivered once the world is still: callbacks may disable, create and
    // destroy colliders, and those changes must not reach a running step.
    for (const ContactEvent& event : w.newContacts()) deliverContact(event);
}

void PhysicsWorld::sceneUnloading(Scene& scene) {
    Impl& w = *impl_;
    for (std::size_t i = 0; i < w.entries.size();) {
        Collider* c = w.entries[i]->collider.get();
        if (!c || c->gameObject().scene() == &scene) {
            w.drop(i);
        } else {
            ++i;
        }
    }
    // Colliders of other scenes keep their entries and are built into the new world at the next
    // step.
    w.renew();
}

void PhysicsWorld::restart() {
    // Empties the entries first, so nothing is rebuilt: a collider takes part again after
    // addCollider. Gravity and the serial count carry on.
    impl_->clear();
    impl_->renew();
}

void PhysicsWorld::addCollider(Collider& collider) {
    Impl& w = *impl_;
    // Adding a collider twice has no effect. A new one has no library object until the next sync
    // builds it.
    for (const auto& e : w.entries)
        if (e->collider.id() == collider.id()) return;
    auto entry = std::make_unique<PhysicsEntry>();
    entry->serial = w.nextSerial++;
    entry->collider = &collider;
    entry->owner = collider.gameObject().id();
    w.entries.push_back(std::move(entry));
    // The new collider may come earlier among the object's components and take over the body, so
    // its siblings are marked as well.
    w.markObject(collider.gameObject().id());
}

void PhysicsWorld::removeCollider(Collider& collider) {
    Impl& w = *impl_;
    for (std::size_t i = 0; i < w.entries.size(); ++i) {
        if (w.entries[i]->collider.id() == collider.id()) {
            w.drop(i);
            return;
        }
    }
}

// Marks the entries and leaves the work to the next sync, so several changes between steps cost
// one resolve.
void PhysicsWorld::bodyChanged(SceneObject& object) { impl_->markObject(object.id()); }

std::unique_ptr<PhysicsWorld> DefaultService<PhysicsWorld>::create(Engine&) { return std::make_unique<PhysicsWorld>(); }

}  // namespace zuvy
