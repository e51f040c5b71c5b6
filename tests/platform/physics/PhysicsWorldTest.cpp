/*
 * Steps small 3D scenes and checks contacts, forces, raycasts, repeatability and which colliders
 * the world leaves out. The fixture's helpers make named objects with a collider, and a
 * ContactRecorder added to an object notes the names of what it meets. A test then moves or pushes
 * something, runs steps of 0.02 s and compares the notes, positions and velocities. A recorder has
 * to be in place before the contact it should note.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ContactRecorder.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

namespace zuvy::test {

namespace {

using Names = std::vector<std::string>;

// The helpers return references to objects of the current scene. Tests that loop over cases load
// an empty scene for each, so a reference from one case must not be used in the next.
class PhysicsWorldTest : public EngineTest {
protected:
    // One fixed step per frame.
    void step(int n = 1) { frames(n, 0.02f); }

    SceneObject& object(const std::string& name, const Vec3& position) {
        SceneObject& o = scene().createObject(name);
        o.transform().setPosition(position);
        return o;
    }
    // The size is the full edge length, not half of it: a floor of height 1 centred at y = -0.5
    // has its top at y = 0.
    BoxCollider& box(const std::string& name, const Vec3& position, const Vec3& size, bool trigger = false) {
        SceneObject& o = object(name, position);
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    SphereCollider& sphere(const std::string& name, const Vec3& position, float radius = 0.5f) {
        auto& c = object(name, position).addComponent<SphereCollider>();
        c.radius = radius;
        return c;
    }
    // Takes any component and puts the recorder on its object, since contact callbacks reach all
    // components there by way of the object.
    ContactRecorder& recorder(Component& on) { return on.gameObject().addComponent<ContactRecorder>(); }
    PhysicsWorld& world() { return engine().service<PhysicsWorld>(); }
};

TEST_F(PhysicsWorldTest, TriggerFiresOncePerEntryAndAgainAfterComingBack) {
    // Movers of every kind that code moves: a plain collider and a kinematic body.
    for (bool kinematicBody : {false, true}) {
        SCOPED_TRACE(kinematicBody ? "kinematic body" : "plain collider");
        engine().scenes().createEmptyScene("test");
        auto& zone = recorder(box("Zone", Vec3(0), Vec3(2), true));
        // The zone reaches from -1 to 1 on each axis. The ball's near side is at x = 5 - 0.5 =
        // 4.5, well clear of it.
        SphereCollider& ball = sphere("Ball", Vec3(5, 0, 0));
        if (kinematicBody) ball.gameObject().addComponent<Rigidbody>().isKinematic = true;
        auto& ballLog = recorder(ball);
        step(3);
        EXPECT_TRUE(zone.triggers.empty());

        ball.transform().setPosition(Vec3(0.5f, 0, 0));
        step(10);
        ball.transform().setPosition(Vec3(0.2f, 0.1f, 0));  // moving about inside is no new entry
        step(10);
        EXPECT_EQ(zone.triggers, Names{"Ball"});
        EXPECT_EQ(ballLog.triggers, Names{"Zone"});

        // The steps spent outside let the overlap end, so that the return counts as a second
        // entry.
        ball.transform().setPosition(Vec3(5, 0, 0));
        step(3);
        ball.transform().setPosition(Vec3(0, 0, 0));
        step(3);
        EXPECT_EQ(zone.triggers, (Names{"Ball", "Ball"}));
        EXPECT_EQ(ballLog.triggers, (Names{"Zone", "Zone"}));
        // An overlap with a trigger is reported through the trigger callback only.
        EXPECT_TRUE(zone.collisions.empty());
    }
}

TEST_F(PhysicsWorldTest, DisabledColliderOrInactiveObjectFiresNothingUntilBack) {
    // The four cases pair each side of the contact with each way of switching it off, as either
    // one must be enough to silence both recorders.
    struct Case {
        const char* name;
        bool onZone;       // switch off the zone's side, or the mover's
        bool wholeObject;  // deactivate the object, or disable the collider only
    };
    for (const Case& c : {Case{"mover collider", false, false}, Case{"mover object", false, true},
                          Case{"zone collider", true, false}, Case{"zone object", true, true}}) {
        SCOPED_TRACE(c.name);
        engine().scenes().createEmptyScene("test");
        BoxCollider& zone = box("Zone", Vec3(0), Vec3(2), true);
        auto& zoneLog = recorder(zone);
        SphereCollider& ball = sphere("Ball", Vec3(5, 0, 0));
        ball.gameObject().addComponent<Rigidbody>().isKinematic = true;
        auto& ballLog = recorder(ball);
        // The cast gives both branches a common type. Without it the box and the sphere have none,
        // and the expression does not compile.
        Collider& off = c.onZone ? static_cast<Collider&>(zone) : ball;
        auto switchOff = [&](bool on) {
            if (c.wholeObject) {
                off.gameObject().setActive(on);
            } else {
                off.setEnabled(on);
            }
        };
        step(2);
        // Switched off before the move, so that the overlap begins while one side is out of the
        // world.
        switchOff(false);
        ball.transform().setPosition(Vec3(0));
        step(5);
        EXPECT_TRUE(zoneLog.triggers.empty());
        EXPECT_TRUE(ballLog.triggers.empty());

        switchOff(true);  // back while overlapping: that is an entry
        step(5);
        EXPECT_EQ(zoneLog.triggers, Names{"Ball"});
        EXPECT_EQ(ballLog.triggers, Names{"Zone"});

        switchOff(false);  // it leaves the world at once, so coming back is a new entry
        switchOff(true);
        // No step ran between off and on. A world that only compared overlaps from one step to the
        // next would see no change and miss this entry.
        step(2);
        EXPECT_EQ(zoneLog.triggers, (Names{"Ball", "Ball"}));
    }
}

TEST_F(PhysicsWorldTest, DynamicSphereHittingBoxGivesCollisionOnceOnEachSide) {
    auto& floor = recorder(box("Floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10)));
    SphereCollider& ball = sphere("Ball", Vec3(0, 2, 0));
    Rigidbody& body = ball.gameObject().addComponent<Rigidbody>();
    auto& ballLog = recorder(ball);
    // 150 steps are 3 s, enough for the fall and for coming to rest. The single entry in each log
    // shows that lasting contact is not reported again.
    step(150);

    EXPECT_EQ(ballLog.collisions, Names{"Floor"});
    EXPECT_EQ(floor.collisions, Names{"Ball"});
    EXPECT_TRUE(ballLog.triggers.empty());
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);  // resting on the floor

    const Collision& seenByBall = ballLog.contacts.at(0);
    EXPECT_GT(seenByBall.normal.y, 0.99f);  // pushed up, away from the floor
    EXPECT_NEAR(seenByBall.point.y, 0.0f, 0.05f);
    EXPECT_LT(seenByBall.relativeVelocity.y, -1.0f);  // it was falling onto the floor
    // The contact describes the other side. The floor has a collider but no body, so the ball sees
    // null here, while the floor sees the ball's body below.
    EXPECT_EQ(seenByBall.rigidbody.get(), nullptr);
    const Collision& seenByFloor = floor.contacts.at(0);
    // The normal points towards the object that receives the callback: up for the ball, down for
    // the floor.
    EXPECT_LT(seenByFloor.normal.y, -0.99f);
    EXPECT_EQ(seenByFloor.rigidbody.get(), &body);
    EXPECT_EQ(seenByFloor.collider.get(), &ball);
}

TEST_F(PhysicsWorldTest, KinematicSphereWithoutGravityStaysPutUntilSwitched) {
    SphereCollider& ball = sphere("Marble", Vec3(1, 3, 2));
    Rigidbody& body = ball.gameObject().addComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    body.addImpulse(Vec3(0, 5, 0));  // ignored while kinematic
    step(50);
    EXPECT_EQ(ball.transform().position(), Vec3(1, 3, 2));

    body.isKinematic = false;  // free, but nothing pulls it yet
    // An impulse merely stored while the body was kinematic would show here as movement.
    step(20);
    EXPECT_NEAR(glm::length(ball.transform().position() - Vec3(1, 3, 2)), 0.0f, 1e-4f);

    body.useGravity = true;
    // 20 steps are 0.4 s. At 9.81 m/s² that gives a speed of about 3.9 m/s and a fall of about 0.8
    // m, from y = 3 to 2.2, which leaves some room to both limits.
    step(20);
    EXPECT_LT(ball.transform().position().y, 2.5f);
    EXPECT_LT(body.velocity().y, -3.0f);
}

TEST_F(PhysicsWorldTest, ImpulsesAndForcesActInWorldOrBodyAxes) {
    // The push is a pointer to a member function, so the same scene serves both calls. Turned 90
    // degrees about y, the body has its own z axis along the world's x, so a relative push ends up
    // as (1, 0, 0).
    struct Case {
        const char* name;
        void (Rigidbody::*push)(const Vec3&);
        Vec3 expectedVelocity;  // after 0.2 s, for a body turned a quarter to the right
    };
    // Mass 2: an impulse of 2 along z gives 1 m/s; a force of 10 over 0.2 s gives the same.
    for (const Case& c : {Case{"impulse", &Rigidbody::addImpulse, Vec3(0, 0, 1)},
                          Case{"relative impulse", &Rigidbody::addRelativeImpulse, Vec3(1, 0, 0)}}) {
        SCOPED_TRACE(c.name);
        engine().scenes().createEmptyScene("test");
        SphereCollider& ball = sphere("Marble", Vec3(0, 10, 0));
        ball.transform().setEulerAngles(Vec3(0, 90, 0));
        Rigidbody& body = ball.gameObject().addComponent<Rigidbody>();
        body.useGravity = false;
        body.mass = 2;
        // Keeps the body's axes where they are, so that a relative push has the same direction
        // throughout.
        body.lockRotation = true;
        (body.*c.push)(Vec3(0, 0, 2));
        step(10);
        EXPECT_NEAR(glm::length(body.velocity() - c.expectedVelocity), 0.0f, 1e-3f);
        // 10 steps of 0.02 s at 1 m/s carry the ball 0.2 m.
        EXPECT_NEAR(glm::length(ball.transform().position() - (Vec3(0, 10, 0) + c.expectedVelocity * 0.2f)), 0.0f,
                    1e-3f);
    }
    for (bool relative : {false, true}) {
        engine().scenes().createEmptyScene("test");
        SphereCollider& ball = sphere("Marble", Vec3(0, 10, 0));
        ball.transform().setEulerAngles(Vec3(0, 90, 0));
        Rigidbody& body = ball.gameObject().addComponent<Rigidbody>();
        body.useGravity = false;
        body.mass = 2;
        body.lockRotation = true;
        for (int i = 0; i < 10; ++i) {
            // A force acts for one step and has to be added again before the next. Each step gives
            // 10 / 2 * 0.02 = 0.1 m/s, so ten give 1 m/s; a force that stayed on would add up to
            // far more.
            relative ? body.addRelativeForce(Vec3(0, 0, 10)) : body.addForce(Vec3(0, 0, 10));
            step();
        }
        const Vec3 expected = relative ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
        EXPECT_NEAR(glm::length(body.velocity() - expected), 0.0f, 1e-3f) << (relative ? "relative force" : "force");
    }
}

TEST_F(PhysicsWorldTest, ColliderOfNoSizeIsLoggedOnceAndLeftOut) {
    struct Case {
        const char* name;
        // Adds the unusable collider to the object it is given. The lambdas spell out the return
        // type because a deduced one would drop the reference and return a copy.
        std::function<Collider&(SceneObject&)> make;
        std::string line;
    };
    const std::vector<Case> cases{
        {"flat box",
         [](SceneObject& o) -> Collider& {
             auto& b = o.addComponent<BoxCollider>();
             b.size = Vec3(0, 1, 1);
             return b;
         },
         "BoxCollider on 'Bad': size (0, 1, 1) must be positive on every axis; it takes no part in physics"},
        {"negative sphere",
         [](SceneObject& o) -> Collider& {
             auto& s = o.addComponent<SphereCollider>();
             s.radius = -1;
             return s;
         },
         "SphereCollider on 'Bad': radius -1 must be positive; it takes no part in physics"},
        {"capsule without height",
         [](SceneObject& o) -> Collider& {
             auto& s = o.addComponent<CapsuleCollider>();
             s.height = 0;
             return s;
         },
         "CapsuleCollider on 'Bad': height 0 must be positive; it takes no part in physics"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine().scenes().createEmptyScene("test");
        // Clears what earlier cases logged, as the total number of lines is checked below.
        engine().log().clear();
        auto& zoneLog = recorder(box("Zone", Vec3(0), Vec3(2), true));
        Collider& bad = c.make(object("Bad", Vec3(0)));
        SphereCollider& good = sphere("Good", Vec3(0));
        good.gameObject().addComponent<Rigidbody>().isKinematic = true;
        // Several steps, to show that the message comes once and not at each step.
        step(5);
        EXPECT_EQ(engine().log().count(c.line), 1u);
        EXPECT_EQ(engine().log().lines().size(), 1u);
        EXPECT_EQ(zoneLog.triggers, Names{"Good"});  // the rest of the world goes on
        // The two are Zone and Good. Bad lies at the same place but is neither counted nor noted
        // by the zone.
        EXPECT_EQ(world().simulatedCount(), 2u);
        (void)good;
        (void)bad;
    }
}

TEST_F(PhysicsWorldTest, ContactCallbacksMaySwitchCollidersOffAndDestroyObjects) {
    // A pickup that switches its own collider off and destroys itself when hit,
    // as the collectibles do: counted once, and the world goes on.
    static int hits;
    // A static outlives the test body, so it is reset here in case the test runs again in the same
    // process.
    hits = 0;
    // A local class cannot use the automatic variables of the function around it, which is why the
    // counter is static.
    struct Pickup : Component {
        void onCollisionEntered(Collision&) override {
            ++hits;
            // The object lives on for 0.1 s, five steps, after the hit. With its collider still
            // on, it would go on holding the ball up during that time.
            gameObject().getComponent<Collider>()->setEnabled(false);
            Engine::current().scenes().destroyObject(&gameObject(), 0.1f);
        }
    };
    box("Floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
    // Its top is at y = 0.25 + 0.25 = 0.5, so the falling ball meets it before the floor.
    BoxCollider& item = box("Item", Vec3(0, 0.25f, 0), Vec3(0.5f));
    item.gameObject().addComponent<Pickup>();
    SphereCollider& ball = sphere("Ball", Vec3(0, 3, 0));
    ball.gameObject().addComponent<Rigidbody>();
    auto& ballLog = recorder(ball);
    step(100);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(ballLog.collisions, (Names{"Item", "Floor"}));  // fell through onto the floor
    EXPECT_EQ(scene().findRoot("Item"), nullptr);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

// Builds and runs the whole scene twice in one engine, so state carried over from the first run
// would show as a difference.
TEST_F(PhysicsWorldTest, SameSceneRunsTheSameTwice) {
    auto run = [&] {
        engine().scenes().createEmptyScene("test");
        box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
        box("Ramp", Vec3(0, 0.5f, 0), Vec3(2, 1, 2)).transform().setEulerAngles(Vec3(20, 10, 0));
        std::vector<SphereCollider*> balls;
        for (int i = 0; i < 8; ++i) {
            // Ball 0 starts at (-1, 2, 0) and ball 7 at about (1.1, 6.9, 0.7): a slanting row
            // above the ramp, staggered so that they come down one after another.
            balls.push_back(&sphere("Ball" + std::to_string(i), Vec3(0.3f * i - 1, 2 + i * 0.7f, 0.1f * i), 0.3f));
            balls.back()->gameObject().addComponent<Rigidbody>();
        }
        step(120);
        std::vector<Vec3> where;
        for (auto* b : balls) where.push_back(b->transform().position());
        return where;
    };
    const auto first = run();
    // Compared exactly, without a tolerance: even a difference in rounding counts as a failure.
    EXPECT_EQ(first, run());
}

TEST_F(PhysicsWorldTest, RaycastFindsNearestSolidAndTriggersOnlyWhenAsked) {
    box("Near", Vec3(0, 0, 5), Vec3(1), true);
    box("Far", Vec3(0, 0, 10), Vec3(1));
    step();
    // By default a ray passes through triggers. It skips Near and meets the front face of Far at
    // 10 - 0.5 = 9.5, whose normal points back along the ray.
    auto hit = world().raycast(Vec3(0), Vec3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Far");
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    // The last two arguments are the reach and whether triggers count. Near now comes first, with
    // its face at 4.5.
    hit = world().raycast(Vec3(0), Vec3(0, 0, 1), 1000, true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Near");
    // Within a reach of 5 there is only the trigger, which is not asked for, so nothing is hit.
    EXPECT_FALSE(world().raycast(Vec3(0), Vec3(0, 0, 1), 5));
    EXPECT_FALSE(world().raycast(Vec3(0), Vec3(0, 1, 0)));
}

TEST_F(PhysicsWorldTest, UnloadingSceneEmptiesTheWorld) {
    box("Floor", Vec3(0), Vec3(10, 1, 10));
    // The ball's lowest point, 1 - 0.5, is level with the floor's top at 0.5, so the old scene has
    // two shapes that meet.
    sphere("Ball", Vec3(0, 1, 0));
    step();
    EXPECT_EQ(world().simulatedCount(), 2u);
    engine().scenes().createEmptyScene("next");
    // Read before the next step, so the colliders must leave as the scene is replaced and not one
    // step later.
    EXPECT_EQ(world().simulatedCount(), 0u);
    step();
    EXPECT_EQ(world().touchingCount(), 0u);
}

}  // namespace

}  // namespace zuvy::test
