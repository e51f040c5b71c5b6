/*
 * Runs the flat physics world on Box2D, keeping one library body for each object that has
 * colliders. Components register themselves, but library bodies, fixtures and joints are made in
 * the next fixed step, where sync and then syncJoints bring them in line with the scene. After the
 * library has stepped, writeBack copies poses and velocities to the scene, and trigger entries go
 * out last, when callbacks may change the world. Colliders are known to the library by serial
 * number, and the scene is held through handles that can run empty.
 */
#include "platform/physics2d/Physics2DWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/WheelJoint2D.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"

namespace zuvy {

namespace {

// Solver passes per step: more passes make contacts and joints stiffer and cost more time.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 toB2(const Vec2& v) { return b2Vec2(v.x, v.y); }
Vec2 toVec(const b2Vec2& v) { return Vec2(v.x, v.y); }

// The angle about z, in radians, of the object's x axis as seen in the x-y plane: a quarter turn
// about z takes that axis to (0, 1, 0) and gives pi / 2. The result stays between -pi and pi,
// however many turns the body has made.
float planarAngle(const Transform& t) {
    const Vec3 x = t.rotation() * Vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

// One collider and its library fixture. The shape, trigger flag, friction and bounciness are those
// the fixture was built with; syncFixtures compares them with the collider's present values to
// decide on a rebuild.
struct Fixture2D {
    std::uint64_t serial = 0;  // order of arrival, carried in the fixture
    Handle<Collider2D> collider;
    b2Fixture* fixture = nullptr;
    Collider2DShape built;
    bool trigger = false;
    float friction = 0, bounciness = 0;
    bool badSizeReported = false;
};

// Everything set on a body that game code may change.
struct BodySettings {
    b2BodyType type = b2_staticBody;
    float mass = 0, gravityScale = 1, linearDrag = 0, angularDrag = 0;
    bool lockRotation = false;
    friend bool operator==(const BodySettings&, const BodySettings&) = default;
};

// One object's colliders, as one library body.
struct Body2D {
    ObjectId owner;
    Handle<SceneObject> object;
    Handle<Rigidbody2D> rigidbody;
    // Set when the Rigidbody2D must be looked up again; it starts true so that the first sync does
    // so.
    bool dirty = true;
    b2Body* body = nullptr;
    BodySettings applied;
    std::vector<Fixture2D> fixtures;
    // The pose last exchanged with the transform. A transform that differs from it at the next
    // sync was moved by code.
    Vec2 lastPosition{0, 0};
    float lastAngle = 0;
};

// The library joint stays null until both the chassis and the wheel have bodies.
struct Joint2D {
    Handle<WheelJoint2D> joint;
    b2WheelJoint* wheel = nullptr;
};

// Called by the library in the middle of a step, when its world is locked against changes, so it
// just notes the serials; fixedStep turns them into callbacks later.
struct TriggerListener : b2ContactListener {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> entered;
    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (!a->IsSensor() && !b->IsSensor()) return;
        entered.emplace_back(a->GetUserData().pointer, b->GetUserData().pointer);
    }
};

}  // namespace

struct Physics2DWorld::Impl {
    // Must stay declared before the world, whose initializer reads it.
    Vec2 gravity{0, -9.81f};
    std::unique_ptr<b2World> world = std::make_unique<b2World>(toB2(gravity));
    TriggerListener listener;
    std::vector<Body2D> bodies;  // in order of arrival
    std::vector<Joint2D> joints;
    // Not reset by clear(), so a serial is not handed out twice in the life of this world.
    std::uint64_t nextSerial = 1;

    Impl() { world->SetContactListener(&listener); }
    // The listener is declared after the world and so is destroyed before it; clearing here
    // removes the bodies and their contacts while both still exist.
    ~Impl() { clear(); }

    // Joint pointers are dropped first because destroying the bodies also frees the library joints
    // attached to them. Gravity is left as it was.
    void clear() {
        for (auto& j : joints) j.wheel = nullptr;
        for (auto& b : bodies) destroyBody(b);
        bodies.clear();
        joints.clear();
    }

    // A linear search by object id. The pointer is good until the list of bodies next grows or
    // shrinks.
    Body2D* bodyOf(ObjectId owner) {
        for (auto& b : bodies)
            if (b.owner == owner) return &b;
        return nullptr;
    }

    // The library removes a body's joints with it; ours must forget them first.
    void destroyBody(Body2D& b) {
        if (!b.body) return;
        for (auto& j : joints) {
            if (j.wheel && (j.wheel->GetBodyA() == b.body || j.wheel->GetBodyB() == b.body)) {
                world->DestroyJoint(j.wheel);
                j.wheel = nullptr;
            }
        }
        world->DestroyBody(b.body);
        b.body = nullptr;
        // The fixtures went with the body. With null pointers here, a later sync builds them anew.
        for (auto& f : b.fixtures) f.fixture = nullptr;
    }

    // The library recomputes the body's mass from density when a fixture goes, so applyMass has to
    // follow if the body lives on.
    void destroyFixture(Body2D& b, Fixture2D& f) {
        if (f.fixture && b.body) b.body->DestroyFixture(f.fixture);
        f.fixture = nullptr;
    }

    // Without a live Rigidbody2D the defaults stand and the body is static. Negative drag counts
    // as 0, since it would speed the body up.
    BodySettings settingsOf(const Body2D& b) const {
        BodySettings s;
        const Rigidbody2D* rb = b.rigidbody.get();
        if (!rb) return s;
        s.type = rb->isKinematic ? b2_kinematicBody : b2_dynamicBody;
        s.mass = rb->effectiveMass();
        s.gravityScale = rb->gravityScale;
        s.linearDrag = std::max(0.0f, rb->linearDrag);
        s.angularDrag = std::max(0.0f, rb->angularDrag);
        s.lockRotation = rb->lockRotation;
        return s;
    }

    void createBody(Body2D& b, SceneObject& o, const BodySettings& s) {
        b2BodyDef def;
        def.type = s.type;
        const Vec3 p = o.transform().position();
        def.position.Set(p.x, p.y);
        def.angle = planarAngle(o.transform());
        // A body made anew takes up the velocity its Rigidbody2D holds. Scene angles are in
        // degrees, the library's in radians.
        if (const Rigidbody2D* rb = b.rigidbody.get()) {
            def.linearVelocity = toB2(rb->velocity_);
            def.angularVelocity = rb->angularVelocity_ * kDegToRad;
        }
        b.body = world->CreateBody(&def);
        b.lastPosition = Vec2(p.x, p.y);
        b.lastAngle = def.angle;
    }

    // Changing the type or the rotation lock makes the library recompute mass, so the caller must
    // run applyMass afterwards, which reads the settings stored here.
    void applySettings(Body2D& b, const BodySettings& s) {
        b.body->SetType(s.type);
        b.body->SetGravityScale(s.gravityScale);
        b.body->SetLinearDamping(s.linearDrag);
        b.body->SetAngularDamping(s.angularDrag);
        b.body->SetFixedRotation(s.lockRotation);
        b.applied = s;
    }

    // The library derives mass from density and area; the body's mass is
    // what the scene gives, spread the same way.
    void applyMass(Body2D& b) {
        if (b.applied.type != b2_dynamicBody) return;
        // Starts again from the mass the fixtures give at density 1. A 2 by 1 box weighs 2, so a
        // scene mass of 5 gives factor 2.5, and the rotational inertia grows by the same factor.
        b.body->ResetMassData();
        b2MassData data;
        b.body->GetMassData(&data);
        // Chains have no area, so a body made of them alone has no mass to scale and would divide
        // by zero.
        if (data.mass <= 0) return;
        const float factor = b.applied.mass / data.mass;
        data.mass = b.applied.mass;
        data.I *= factor;
        b.body->SetMassData(&data);
    }

    // Rebuilds the fixtures whose collider changed and returns whether any was made or removed,
    // which tells syncBody to set the mass again. Expects sync to have dropped dead colliders
    // already, as the handles are dereferenced unchecked.
    bool syncFixtures(Body2D& b) {
        bool changed = false;
        for (auto& f : b.fixtures) {
            Collider2D& c = *f.collider;
            if (const std::string why = c.sizeError(); !why.empty()) {
                // Logged once per bad spell, not at each step; the flag is cleared when the size
                // becomes good again.
                if (!f.badSizeReported) {
                    f.badSizeReported = true;
                    c.engine().log().write(c.className() + " on '" + c.gameObject().path() + "': " + why +
                                           "; it takes no part in physics");
                }
                // Must be read before destroyFixture, which sets the pointer to null.
                if (f.fixture) changed = true;
                destroyFixture(b, f);
                continue;
            }
            f.badSizeReported = false;
            const Collider2DShape shape = c.worldShape();
            // A good size can still vanish through scale: a box of size 1 at scale 0 has half
            // extents of 0. It loses its fixture without a log line.
            if (!shape.usable()) {
                if (f.fixture) changed = true;
                destroyFixture(b, f);
                continue;
            }
            const float friction = std::max(0.0f, c.friction);
            const float bounciness = std::clamp(c.bounciness, 0.0f, 1.0f);
            // An unchanged fixture is kept along with its contacts; rebuilding it would begin them
            // afresh and report trigger entries again.
            if (f.fixture && shape == f.built && c.isTrigger == f.trigger && friction == f.friction &&
                bounciness == f.bounciness)
                continue;
            destroyFixture(b, f);
            // Declared outside the switch because def.shape points at one of them until
            // CreateFixture has copied it.
            b2PolygonShape box;
            b2CircleShape circle;
            b2ChainShape chain;
            b2FixtureDef def;
            switch (shape.kind) {
                case Collider2DShape::Kind::Box:
                    box.SetAsBox(shape.halfExtents.x, shape.halfExtents.y, toB2(shape.offset), 0);
                    def.shape = &box;
                    break;
                case Collider2DShape::Kind::Circle:
                    circle.m_radius = shape.radius;
                    circle.m_p = toB2(shape.offset);
                    def.shape = &circle;
                    break;
                case Collider2DShape::Kind::Chain: {
                    // The library's chains stop things on the right of the
                    // way they run; ours on the left, so a ground drawn
                    // from left to right holds from above.
                    std::vector<b2Vec2> points;
                    for (auto p = shape.points.rbegin(); p != shape.points.rend(); ++p) points.push_back(toB2(*p));
                    // The ends carry on straight, so a wheel at either end
                    // meets no phantom corner.
                    const b2Vec2 before = points[0] + (points[0] - points[1]);
                    // For a ground from (0, 0) to (2, 0) the reversed points are (2, 0), (0, 0),
                    // so before is (4, 0) and after is (-2, 0). The usable() check above ensures
                    // the two points this needs.
                    const b2Vec2 after = points.back() + (points.back() - points[points.size() - 2]);
                    chain.CreateChain(points.data(), static_cast<int32>(points.size()), before, after);
                    def.shape = &chain;
                    break;
                }
            }
            // The same density for each fixture spreads the mass by area; applyMass then scales
            // the total.
            def.density = 1;
            def.friction = friction;
            def.restitution = bounciness;
            def.isSensor = c.isTrigger;
            def.userData.pointer = static_cast<std::uintptr_t>(f.serial);
            f.fixture = b.body->CreateFixture(&def);
            f.built = shape;
            f.trigger = c.isTrigger;
            f.friction = friction;
            f.bounciness = bounciness;
            changed = true;
        }
        return changed;
    }

    // Brings one library body up to date in a fixed order: rigidbody, settings, fixtures, mass,
    // pose, then velocity and forces. Forces come after mass because they act through it.
    void syncBody(Body2D& b, SceneObject& o) {
        if (b.dirty) {
            b.dirty = false;
            Rigidbody2D* rb = o.getComponent<Rigidbody2D>();
            // A disabled Rigidbody2D counts as none, which turns the body static.
            b.rigidbody = rb && rb->isLive() ? rb : nullptr;
        }
        const BodySettings s = settingsOf(b);
        bool massChanged = false;
        if (!b.body) {
            createBody(b, o, s);
            applySettings(b, s);
            massChanged = true;
        } else if (!(s == b.applied)) {
            applySettings(b, s);
            massChanged = true;
        }
        // syncFixtures stands first on purpose: with the operands swapped, a true massChanged
        // would skip it.
        if (syncFixtures(b) || massChanged) applyMass(b);

        const Vec3 p = o.transform().position();
        const Vec2 position(p.x, p.y);
        const float angle = planarAngle(o.transform());
        // An exact comparison works because writeBack stores the pose as the transform reads it
        // back. The body is placed at the new pose directly, without sweeping through the space
        // between.
        if (position != b.lastPosition || angle != b.lastAngle) {  // moved by code
            b.body->SetTransform(toB2(position), angle);
            b.body->SetAwake(true);
            b.lastPosition = position;
            b.lastAngle = angle;
        }
        if (Rigidbody2D* rb = b.rigidbody.get()) {
            if (rb->velocityChanged_) {
                b.body->SetLinearVelocity(toB2(rb->velocity_));
                b.body->SetAngularVelocity(rb->angularVelocity_ * kDegToRad);
                rb->velocityChanged_ = false;
            }
            // Applying a force wakes the body, so a zero force is not sent and resting bodies can
            // stay asleep. The sums are cleared below, so each force acts for one step.
            if (rb->pendingForce_ != Vec2(0)) b.body->ApplyForceToCenter(toB2(rb->pendingForce_), true);
            if (rb->pendingTorque_ != 0) b.body->ApplyTorque(rb->pendingTorque_, true);
            rb->pendingForce_ = Vec2(0);
            rb->pendingTorque_ = 0;
        }
    }

    // Drops colliders that are gone or no longer live, then bodies without an object or colliders,
    // and syncs the rest. The index moves on only when a body is kept, since erasing shifts the
    // next one into its place.
    void sync() {
        for (std::size_t i = 0; i < bodies.size();) {
            Body2D& b = bodies[i];
            std::erase_if(b.fixtures, [&](Fixture2D& f) {
                const Collider2D* c = f.collider.get();
                if (c && c->isLive()) return false;
                destroyFixture(b, f);
                return true;
            });
            SceneObject* o = b.object.get();
            if (!o || b.fixtures.empty()) {
                destroyBody(b);
                bodies.erase(bodies.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            syncBody(b, *o);
            ++i;
        }
    }

    // Null unless this very component drives the body, so a disabled Rigidbody2D or an object
    // without colliders cannot carry a joint.
    b2Body* bodyFor(const Rigidbody2D* rb) {
        if (!rb) return nullptr;
        Body2D* b = bodyOf(rb->gameObject().id());
        return b && b->rigidbody.get() == rb ? b->body : nullptr;
    }

    // Needs sync to have run, so that the bodies exist. Anchors and the suspension axis are read
    // when the library joint is made; spring and motor values are refreshed each step.
    void syncJoints() {
        for (auto& j : joints) {
            WheelJoint2D* joint = j.joint.get();
            if (!joint) continue;
            b2Body* chassis = bodyFor(joint->gameObject().getComponent<Rigidbody2D>());
            b2Body* wheel = bodyFor(joint->wheel.get());
            // The joint component may now point to another wheel, or one side may have lost its
            // rigidbody; a library joint cannot change bodies, so it is made anew.
            if (j.wheel && (j.wheel->GetBodyA() != chassis || j.wheel->GetBodyB() != wheel)) {
                world->DestroyJoint(j.wheel);
                j.wheel = nullptr;
            }
            if (!j.wheel && chassis && wheel && chassis != wheel) {
                b2WheelJointDef def;
                const float angle = joint->suspensionAngle * kDegToRad;
                const Vec3 scale = joint->transform().lossyScale();
                // The axis is given in the chassis' own axes and turned into world axes: a
                // suspension angle of 90 degrees points along the chassis' up.
                def.Initialize(chassis, wheel, chassis->GetWorldPoint(toB2(joint->anchor * Vec2(scale.x, scale.y))),
                               chassis->GetWorldVector(b2Vec2(std::cos(angle), std::sin(angle))));
                const Vec3 wheelScale = joint->wheel->transform().lossyScale();
                // Initialize puts both anchors at the same world point; this replaces the wheel's
                // with its own configured one.
                def.localAnchorB = toB2(joint->wheelAnchor * Vec2(wheelScale.x, wheelScale.y));
                j.wheel = static_cast<b2WheelJoint*>(world->CreateJoint(&def));
            }
            if (!j.wheel) continue;
            float stiffness = 0, damping = 0;
            // Turns frequency and damping ratio into spring constants using the masses of both
            // bodies, so a changed mass is followed. At a frequency of 0 or below both stay 0 and
            // there is no spring.
            if (joint->suspensionFrequency > 0)
                b2LinearStiffness(stiffness, damping, joint->suspensionFrequency, joint->suspensionDamping, chassis,
                                  wheel);
            if (j.wheel->GetStiffness() != stiffness) j.wheel->SetStiffness(stiffness);
            if (j.wheel->GetDamping() != damping) j.wheel->SetDamping(damping);
            const float speed = joint->motorSpeed * kDegToRad;
            if (j.wheel->IsMotorEnabled() != joint->motorOn) j.wheel->EnableMotor(joint->motorOn);
            if (j.wheel->GetMotorSpeed() != speed) j.wheel->SetMotorSpeed(speed);
            if (j.wheel->GetMaxMotorTorque() != joint->motorMaxTorque)
                j.wheel->SetMaxMotorTorque(joint->motorMaxTorque);
        }
    }

    // Copies the poses of moving bodies to their transforms, keeping z. The rotation becomes a
    // pure turn about z, so any tilt about x or y is lost.
    void writeBack() {
        for (auto& b : bodies) {
            if (!b.body || b.applied.type == b2_staticBody) continue;
            SceneObject* o = b.object.get();
            if (!o) continue;
            Transform& t = o->transform();
            const b2Vec2 p = b.body->GetPosition();
            const float angle = b.body->GetAngle();
            t.setPosition(Vec3(p.x, p.y, t.position().z));
            t.setRotation(glm::angleAxis(angle, Vec3(0, 0, 1)));
            // Read back rather than taken from the body: rounding in the transform, or an angle
            // past a full turn, would otherwise look like a move by code. A body angle of 7
            // radians reads back as about 0.717.
            const Vec3 written = t.position();
            b.lastPosition = Vec2(written.x, written.y);
            b.lastAngle = planarAngle(t);
            if (Rigidbody2D* rb = b.rigidbody.get()) {
                rb->velocity_ = toVec(b.body->GetLinearVelocity());
                rb->angularVelocity_ = b.body->GetAngularVelocity() * kRadToDeg;
            }
        }
        for (auto& j : joints)
            if (WheelJoint2D* joint = j.joint.get(); joint && j.wheel)
                joint->wheelSpeed_ = j.wheel->GetJointAngularSpeed() * kRadToDeg;
    }

    // Gives an empty handle when the collider has been removed; fixedStep then skips the entry.
    Handle<Collider2D> colliderOf(std::uint64_t serial) const {
        for (const auto& b : bodies)
            for (const auto& f : b.fixtures)
                if (f.serial == serial) return f.collider;
        return {};
    }
};

Physics2DWorld::Physics2DWorld() : impl_(std::make_unique<Impl>()) {}
Physics2DWorld::~Physics2DWorld() = default;

Vec2 Physics2DWorld::gravity() const { return impl_->gravity; }

void Physics2DWorld::setGravity(const Vec2& gravity) {
    impl_->gravity = gravity;
    impl_->world->SetGravity(toB2(gravity));
}

// Counts library bodies, so an object whose first collider was just added does not appear until
// the next step.
std::size_t Physics2DWorld::bodyCount() const { return static_cast<std::size_t>(impl_->world->GetBodyCount()); }

void Physics2DWorld::fixedStep() {
    Impl& w = *impl_;
    w.sync();
    w.syncJoints();
    w.listener.entered.clear();
    w.world->Step(Clock::kFixedStep, kVelocityIterations, kPositionIterations);
    w.writeBack();
    // Handed out once the step is over: callbacks may switch colliders off or
    // load another scene.
    std::vector<std::pair<Handle<Collider2D>, Handle<Collider2D>>> entries;
    // Serials are resolved for the whole list before the first callback runs, as callbacks may
    // remove bodies and fixtures.
    for (const auto& [a, b] : w.listener.entered) entries.emplace_back(w.colliderOf(a), w.colliderOf(b));
    w.listener.entered.clear();
    Lifecycle& lifecycle = Engine::current().lifecycle();
    auto send = [&](const Handle<Collider2D>& self, const Handle<Collider2D>& other) {
        Collider2D* mine = self.get();
        Collider2D* theirs = other.get();
        // Checked for each delivery, because an earlier callback may have destroyed either
        // collider or switched the object off.
        if (!mine || !theirs || !mine->gameObject().activeInHierarchy()) return;
        // Handles are copied first, since a callback may add or remove components while the loop
        // runs.
        std::vector<Handle<Component>> targets;
        const auto& components = mine->gameObject().components();
        for (std::size_t i = 1; i < components.size(); ++i) targets.emplace_back(components[i].get());
        for (const auto& h : targets) {
            Component* c = h.get();
            if (c && c->isLive()) lifecycle.guarded(*c, "onTriggerEntered2D", [&] { c->onTriggerEntered2D(*theirs); });
        }
    };
    // Both objects hear of the entry, each being given the other's collider.
    for (const auto& [a, b] : entries) {
        send(a, b);
        send(b, a);
    }
}

// Removes the joints and bodies of this scene, and those whose component or object is already
// gone. A joint of another scene attached to a body here stays listed; destroyBody clears its
// library pointer.
void Physics2DWorld::sceneUnloading(Scene& scene) {
    Impl& w = *impl_;
    std::erase_if(w.joints, [&](Joint2D& j) {
        const WheelJoint2D* joint = j.joint.get();
        if (joint && joint->gameObject().scene() != &scene) return false;
        if (j.wheel) w.world->DestroyJoint(j.wheel);
        return true;
    });
    std::erase_if(w.bodies, [&](Body2D& b) {
        const SceneObject* o = b.object.get();
        if (o && o->scene() != &scene) return false;
        w.destroyBody(b);
        return true;
    });
}

// Empties the world but keeps the gravity that was set.
void Physics2DWorld::restart() { impl_->clear(); }

// Notes the collider and leaves the library body and fixture to the next sync. Adding the same
// collider twice has no effect.
void Physics2DWorld::addCollider(Collider2D& collider) {
    Impl& w = *impl_;
    SceneObject& o = collider.gameObject();
    Body2D* b = w.bodyOf(o.id());
    if (!b) {
        // Growing the list may move its elements, so pointers from earlier bodyOf calls go stale
        // here.
        w.bodies.push_back(Body2D{});
        b = &w.bodies.back();
        b->owner = o.id();
        b->object = &o;
    }
    for (const auto& f : b->fixtures)
        if (f.collider.id() == collider.id()) return;
    Fixture2D f;
    f.serial = w.nextSerial++;
    f.collider = &collider;
    b->fixtures.push_back(f);
}

// Takes the fixture out of the library at once, and the whole body with the object's last
// collider.
void Physics2DWorld::removeCollider(Collider2D& collider) {
    Impl& w = *impl_;
    Body2D* b = w.bodyOf(collider.gameObject().id());
    if (!b) return;
    std::erase_if(b->fixtures, [&](Fixture2D& f) {
        if (f.collider.id() != collider.id()) return false;
        w.destroyFixture(*b, f);
        return true;
    });
    if (b->fixtures.empty()) {
        w.destroyBody(*b);
        std::erase_if(w.bodies, [&](const Body2D& x) { return &x == b; });
    } else if (b->body) {
        // The remaining fixtures must carry the full configured mass again.
        w.applyMass(*b);
    }
}

// Marks the body and leaves the lookup to the next sync, when the component's live state has
// settled.
void Physics2DWorld::bodyChanged(SceneObject& object) {
    if (Body2D* b = impl_->bodyOf(object.id())) b->dirty = true;
}

// Lists the joint once; syncJoints makes the library joint when both bodies are there.
void Physics2DWorld::addJoint(WheelJoint2D& joint) {
    for (const auto& j : impl_->joints)
        if (j.joint.id() == joint.id()) return;
    impl_->joints.push_back(Joint2D{&joint, nullptr});
}

// The library joint must be destroyed here, as its pointer is lost with the entry.
void Physics2DWorld::removeJoint(WheelJoint2D& joint) {
    Impl& w = *impl_;
    std::erase_if(w.joints, [&](Joint2D& j) {
        if (j.joint.id() != joint.id()) return false;
        if (j.wheel) w.world->DestroyJoint(j.wheel);
        return true;
    });
}

std::unique_ptr<Physics2DWorld> DefaultService<Physics2DWorld>::create(Engine&) {
    return std::make_unique<Physics2DWorld>();
}

}  // namespace zuvy
