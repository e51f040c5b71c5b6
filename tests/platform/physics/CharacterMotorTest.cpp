/*
 * Drives a CharacterMotor over box colliders and checks both where it ends up and which contacts
 * are reported. A test sets the motor's input, steps frames and then compares positions and the
 * names gathered by ContactRecorder components on the objects involved. Comparing whole name lists
 * also catches a contact reported twice or in another order. Tests that run several cases start an
 * empty scene for each and have to put down the floor again themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContactRecorder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

namespace zuvy::test {

namespace {

using Names = std::vector<std::string>;

class CharacterMotorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The floor's top is at y = 0. This pointer belongs to the scene SetUp fills, so tests
        // that start another scene use the recorders they create there instead.
        floorLog = &box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40)).gameObject().addComponent<ContactRecorder>();
    }
    // One step is 0.02 seconds, the basis for the distances expected below.
    void step(int n = 1) { frames(n, 0.02f); }

    BoxCollider& box(const std::string& name, const Vec3& position, const Vec3& size, bool trigger = false) {
        SceneObject& o = scene().createObject(name);
        o.transform().setPosition(position);
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    // The position is that of her feet, so standing on the floor means y near 0. Each call points
    // girlLog at the new girl's recorder.
    CharacterMotor& girl(const Vec3& feet) {
        SceneObject& o = scene().createObject("Girl");
        o.setTag("Player");
        o.transform().setPosition(feet);
        girlLog = &o.addComponent<ContactRecorder>();
        return o.addComponent<CharacterMotor>();
    }

    ContactRecorder* floorLog = nullptr;
    ContactRecorder* girlLog = nullptr;
};

TEST_F(CharacterMotorTest, FallsToTheFloorAndIsGroundedOnlyThere) {
    CharacterMotor& motor = girl(Vec3(0, 3, 0));
    step();
    EXPECT_FALSE(motor.isGrounded());
    EXPECT_LT(motor.transform().position().y, 3.0f);
    step(100);
    EXPECT_TRUE(motor.isGrounded());
    EXPECT_NEAR(motor.transform().position().y, 0.0f, 0.03f);
    // A hundred steps, many of them in contact, give one entry: a contact is recorded when it
    // begins, not for each step it lasts.
    EXPECT_EQ(girlLog->collisions, Names{"Floor"});
    EXPECT_EQ(floorLog->collisions, Names{"Girl"});

    // Standing still on the ground stays one contact, and walking keeps it.
    motor.input = Vec3(0, 0, 1);
    step(50);
    EXPECT_TRUE(motor.isGrounded());
    EXPECT_EQ(floorLog->collisions, Names{"Girl"});
}

TEST_F(CharacterMotorTest, WalksWhereTheInputPointsAndTurnsToFaceIt) {
    CharacterMotor& motor = girl(Vec3(0));
    motor.moveSpeed = 5;
    step(5);
    motor.input = Vec3(1, 0, 0);
    step(50);  // one second
    // 50 steps of 0.02 seconds at speed 5 make 5 m.
    EXPECT_NEAR(motor.transform().position().x, 5.0f, 0.15f);
    EXPECT_NEAR(motor.transform().position().z, 0.0f, 1e-3f);
    // Facing +z is a yaw of 0, so facing +x is 90 degrees.
    EXPECT_NEAR(motor.transform().eulerAngles().y, 90.0f, 0.5f);
    EXPECT_NEAR(motor.velocity().x, 5.0f, 0.01f);

    motor.moveSpeed = 0;  // caught: input no longer moves her
    const Vec3 held = motor.transform().position();
    // The input still points along +x; the zero speed alone has to hold her.
    step(20);
    EXPECT_NEAR(glm::length(motor.transform().position() - held), 0.0f, 1e-3f);
}

TEST_F(CharacterMotorTest, WallStopsHerAndLowStepsAreClimbed) {
    struct Case {
        const char* name;
        float obstacleHeight;
        bool climbs;
    };
    for (const Case& c : {Case{"wall", 2.0f, false}, Case{"kerb", 0.2f, true}}) {
        SCOPED_TRACE(c.name);
        engine().scenes().createEmptyScene("test");
        box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
        // Its near face at x = 2.
        box("Obstacle", Vec3(12, c.obstacleHeight / 2, 0), Vec3(20, c.obstacleHeight, 10));
        CharacterMotor& motor = girl(Vec3(0));
        step(5);
        // The small z part gives her something to slide with once the wall blocks x.
        motor.input = Vec3(1, 0, 0.2f);
        step(100);
        const Vec3 at = motor.transform().position();
        if (c.climbs) {
            EXPECT_GT(at.x, 3.0f);
            EXPECT_NEAR(at.y, c.obstacleHeight, 0.03f);
            EXPECT_TRUE(motor.isGrounded());
        } else {
            // Her position is the middle of her body, so she stops one radius short of the face at
            // x = 2.
            EXPECT_NEAR(at.x, 2.0f - motor.radius, 0.03f);
            EXPECT_GT(at.z, 1.0f);  // slid along it
            EXPECT_NEAR(at.y, 0.0f, 0.03f);
        }
        // The kerb is reported as a contact too, although she climbs it instead of being stopped.
        EXPECT_EQ(girlLog->collisions, (Names{"Floor", "Obstacle"}));
    }
}

TEST_F(CharacterMotorTest, TouchingPickupsGivesContactCallbacksOnBothSides) {
    struct Case {
        const char* name;
        bool trigger;
    };
    for (const Case& c : {Case{"solid pickup", false}, Case{"trigger pickup", true}}) {
        SCOPED_TRACE(c.name);
        engine().scenes().createEmptyScene("test");
        box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
        auto& pickupLog = box("Pickup", Vec3(2, 0.5f, 0), Vec3(0.4f, 1, 0.4f), c.trigger)
                              .gameObject()
                              .addComponent<ContactRecorder>();
        CharacterMotor& motor = girl(Vec3(0));
        motor.input = Vec3(1, 0, 0);
        // 1.2 seconds, enough to reach the pickup's near face at x = 1.8 and, if it is a trigger,
        // to come out beyond it.
        step(60);
        if (c.trigger) {
            EXPECT_EQ(pickupLog.triggers, Names{"Girl"});
            EXPECT_EQ(girlLog->triggers, Names{"Pickup"});
            EXPECT_TRUE(pickupLog.collisions.empty());
            EXPECT_GT(motor.transform().position().x, 3.0f);  // passed through
        } else {
            EXPECT_EQ(pickupLog.collisions, Names{"Girl"});
            EXPECT_EQ(girlLog->collisions, (Names{"Floor", "Pickup"}));
            EXPECT_TRUE(pickupLog.triggers.empty());
            // She keeps pushing against the pickup until the steps run out, yet one contact is
            // recorded.
            ASSERT_EQ(pickupLog.contacts.size(), 1u);
            EXPECT_GT(pickupLog.contacts[0].normal.x, 0.9f);  // from her towards the pickup
            EXPECT_TRUE(pickupLog.contacts[0].gameObject->compareTag("Player"));
            EXPECT_LT(motor.transform().position().x, 2.0f);  // stopped by it
        }
    }
}

TEST_F(CharacterMotorTest, TriggerCarriedInFrontOfHerMeetsObstaclesFirst) {
    BoxCollider& wall = box("Hurdle", Vec3(4, 1, 0), Vec3(1, 2, 6));
    wall.gameObject().setTag("Obstacle");
    CharacterMotor& motor = girl(Vec3(0));
    SceneObject& front = scene().createObject("Front", &motor.gameObject());
    // Local +z is ahead of her. The volume reaches 0.7 + 0.2 = 0.9 m forward, so once she faces +x
    // it meets the hurdle's face at x = 3.5 when she is at about 2.6.
    front.transform().setLocalPosition(Vec3(0, 1, 0.7f));
    auto& volume = front.addComponent<BoxCollider>();
    volume.size = Vec3(0.6f, 1, 0.4f);
    volume.isTrigger = true;
    auto& frontLog = front.addComponent<ContactRecorder>();
    motor.input = Vec3(1, 0, 0);  // she turns to face +x, and the volume swings round with her
    step(100);
    // The hurdle alone: the volume hangs from y = 0.5 to 1.5, clear of the floor, and her own body
    // is not reported to it.
    EXPECT_EQ(frontLog.triggers, Names{"Hurdle"});
    EXPECT_EQ(girlLog->collisions, (Names{"Floor", "Hurdle"}));
    // What the child's trigger touches goes to the child's recorder and not to hers.
    EXPECT_TRUE(girlLog->triggers.empty());
}

TEST_F(CharacterMotorTest, LaunchSendsHerUpAndSheLandsAgain) {
    CharacterMotor& motor = girl(Vec3(0));
    step(10);
    ASSERT_TRUE(motor.isGrounded());
    motor.launch(8);
    // 0.4 seconds at a starting speed of 8 would be 3.2 m without gravity; the check below asks
    // for 1.5, which leaves room for the slowing.
    step(20);
    EXPECT_FALSE(motor.isGrounded());
    EXPECT_GT(motor.transform().position().y, 1.5f);
    step(100);
    EXPECT_TRUE(motor.isGrounded());
    EXPECT_NEAR(motor.transform().position().y, 0.0f, 0.03f);
    // Leaving the ground ends the first contact, so the landing is recorded as a new one.
    EXPECT_EQ(floorLog->collisions, (Names{"Girl", "Girl"}));  // landed twice
}

TEST_F(CharacterMotorTest, MovesTheSameEveryRun) {
    // Each run lays out the same boxes in a fresh scene, so nothing of the first path can carry
    // over into the second.
    auto run = [&] {
        engine().scenes().createEmptyScene("test");
        box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
        box("Wall", Vec3(3, 1, 1), Vec3(1, 2, 4)).transform().setEulerAngles(Vec3(0, 30, 0));
        box("Step", Vec3(-2, 0.1f, 3), Vec3(2, 0.2f, 2));
        CharacterMotor& motor = girl(Vec3(0, 0.5f, 0));
        std::vector<Vec3> path;
        for (int i = 0; i < 200; ++i) {
            // Depends on the step number alone, which gives both runs the same input.
            motor.input = Vec3(std::sin(i * 0.05f), 0, std::cos(i * 0.03f));
            step();
            path.push_back(motor.transform().position());
        }
        return path;
    };
    const auto first = run();
    // Compares the positions exactly, without a tolerance, so the smallest drift in any of the 200
    // steps fails.
    EXPECT_EQ(first, run());
}

}  // namespace

}  // namespace zuvy::test
