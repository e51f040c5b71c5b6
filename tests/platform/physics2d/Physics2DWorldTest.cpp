/*
 * Steps small 2D scenes and checks triggers, resting bodies, one-way edge chains and cars driven
 * through wheel joints. Objects come from the fixture's helpers or, in the last test, from a YAML
 * scene file. Gravity, a set velocity or a wheel motor then moves them over steps of 0.02 s, and
 * the results are read from transforms, recorders, joints and the log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/WheelJoint2D.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

namespace zuvy::test {

namespace {

using Names = std::vector<std::string>;

// Keeps one name per entry, in order, so a name that appears twice means that the same object came
// in twice.
class TriggerRecorder2D : public Component {
public:
    Names entered;
    void onTriggerEntered2D(Collider2D& other) override { entered.push_back(other.gameObject().name()); }
};

class Physics2DWorldTest : public EngineTest {
protected:
    void step(int n = 1) { frames(n, 0.02f); }

    // Places the object in the plane z = 0, so tests deal in x and y only.
    SceneObject& object(const std::string& name, const Vec2& at) {
        SceneObject& o = scene().createObject(name);
        o.transform().setPosition(Vec3(at, 0));
        return o;
    }
    BoxCollider2D& box(const std::string& name, const Vec2& at, const Vec2& size, bool trigger = false) {
        auto& c = object(name, at).addComponent<BoxCollider2D>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    CircleCollider2D& circle(const std::string& name, const Vec2& at, float radius) {
        auto& c = object(name, at).addComponent<CircleCollider2D>();
        c.radius = radius;
        return c;
    }
};

TEST_F(Physics2DWorldTest, TriggerFiresOnBothSidesOncePerEntry) {
    BoxCollider2D& zone = box("Drop", Vec2(0, 0), Vec2(4, 1), true);
    auto& zoneLog = zone.gameObject().addComponent<TriggerRecorder2D>();
    CircleCollider2D& ball = circle("Car", Vec2(0, 3), 0.5f);
    ball.gameObject().addComponent<Rigidbody2D>();
    auto& ballLog = ball.gameObject().addComponent<TriggerRecorder2D>();
    // 60 steps are 1.2 s, in which a free fall at 9.81 m/s² covers about 7 m. The ball passes the
    // zone, which spans y = -0.5 to 0.5, and ends well below it.
    step(60);  // falls through the zone
    EXPECT_EQ(zoneLog.entered, Names{"Car"});
    EXPECT_EQ(ballLog.entered, Names{"Drop"});
    EXPECT_LT(ball.transform().position().y, -2.0f);

    ball.transform().setPosition(Vec3(0, 3, 0));  // put back above: a new entry
    // Clears the speed gained in the first fall, so that the second starts from rest as the first
    // did.
    ball.gameObject().getComponent<Rigidbody2D>()->setVelocity(Vec2(0));
    step(60);
    EXPECT_EQ(zoneLog.entered, (Names{"Car", "Car"}));

    zone.setEnabled(false);  // switched off: passes unseen
    ball.transform().setPosition(Vec3(0, 3, 0));
    step(60);
    // The ball fell along the same path again, yet neither side noted a third entry.
    EXPECT_EQ(zoneLog.entered.size(), 2u);
    EXPECT_EQ(ballLog.entered.size(), 2u);
}

TEST_F(Physics2DWorldTest, BodiesRestOnGroundAndColliderOfNoSizeIsLoggedOnce) {
    // The top of the land is at y = -0.5 + 0.5 = 0, so a ball of radius 0.5 rests with its centre
    // at 0.5.
    box("Land", Vec2(0, -0.5f), Vec2(20, 1));
    CircleCollider2D& ball = circle("Ball", Vec2(0, 2), 0.5f);
    ball.gameObject().addComponent<Rigidbody2D>();
    // A height of 0 leaves no area. The collider is refused as a whole, and the 100 steps show
    // that it is logged only once.
    BoxCollider2D& bad = box("Flat", Vec2(3, 2), Vec2(1, 0));
    step(100);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(engine().log().count("BoxCollider2D on 'Flat': size (1, 0) must be positive on both axes; it takes no "
                                   "part in physics"),
              1u);
    (void)bad;
}

TEST_F(Physics2DWorldTest, EdgeChainHoldsFromAboveOnlyAndBadPointsAreLoggedOnce) {
    // A valley: down from x = -6 to a dip at 0 and up again, drawn left to right.
    auto& ground = object("Land", Vec2(0, 0)).addComponent<EdgeCollider2D>();
    // The inner slopes rise 0.5 over 2, which is 0.25, and the outer ones 2.5 over 4, which is
    // 0.625.
    ground.points = {{-6, 3}, {-2, 0.5f}, {0, 0}, {2, 0.5f}, {6, 3}};
    CircleCollider2D& above = circle("Above", Vec2(-4, 6), 0.5f);
    above.gameObject().addComponent<Rigidbody2D>();
    CircleCollider2D& below = circle("Below", Vec2(8, -3), 0.5f);
    Rigidbody2D& rising = below.gameObject().addComponent<Rigidbody2D>();
    // Without gravity the ball flies straight. After about 1.3 s it is near (2.7, 0.95), which is
    // on the right slope, and it reaches that line from below.
    rising.gravityScale = 0;
    rising.setVelocity(Vec2(-4, 3));  // up through the right slope from beneath
    auto& bad = object("Bad", Vec2(30, 0)).addComponent<EdgeCollider2D>();
    // The first two points are 0.001 apart, under the limit of 0.01. One such pair rules out the
    // whole chain.
    bad.points = {{0, 0}, {0.001f, 0}, {1, 0}};
    step(250);
    // Rolled down into the dip, on top of the line.
    const Vec3 rolled = above.transform().position();
    EXPECT_LT(std::abs(rolled.x), 2.0f);
    // Near the dip the line lies at 0.25 * |x|, and the ball's centre is at least its radius of
    // 0.5 above that. The 0.05 allows for slight sinking in.
    EXPECT_GT(rolled.y, 0.5f + 0.25f * std::abs(rolled.x) - 0.05f);
    EXPECT_LT(rolled.y, 1.5f);
    // The other came up through it as through a one-way platform.
    EXPECT_LT(below.transform().position().x, -10.0f);
    EXPECT_EQ(engine().log().count(
                  "EdgeCollider2D on 'Bad': points 0 and 1 ((0.001, 0)) are closer than 0.01; it takes no "
                  "part in physics"),
              1u);
}

TEST_F(Physics2DWorldTest, WheelMotorDrivesTheCarTheWayItTurns) {
    // A positive speed turns the wheels counter-clockwise, which rolls a car
    // on the ground towards -x.
    for (float motorSpeed : {0.0f, 720.0f, -720.0f}) {
        SCOPED_TRACE("motor speed " + std::to_string(motorSpeed));
        engine().scenes().createEmptyScene("test");
        box("Land", Vec2(0, -0.5f), Vec2(200, 1));
        BoxCollider2D& chassis = box("Car", Vec2(0, 1.0f), Vec2(2, 0.4f));
        chassis.gameObject().addComponent<Rigidbody2D>().mass = 2;
        for (float x : {-0.8f, 0.8f}) {
            // With radius 0.4 and its centre at y = 0.4, the wheel starts just touching the land.
            CircleCollider2D& wheel = circle("Wheel", Vec2(x, 0.4f), 0.4f);
            Rigidbody2D& wheelBody = wheel.gameObject().addComponent<Rigidbody2D>();
            auto& joint = chassis.gameObject().addComponent<WheelJoint2D>();
            // The joint sits on the chassis and points to the wheel's body, so that body has to be
            // made first.
            joint.wheel = &wheelBody;
            // Measured from the centre of the chassis: 1.0 - 0.6 = 0.4 is the height of the
            // wheel's centre.
            joint.anchor = Vec2(x, -0.6f);
            // At speed 0 the motor is off and the wheels turn freely, so this case shows that the
            // car does not drift by itself.
            joint.motorOn = motorSpeed != 0;
            joint.motorSpeed = motorSpeed;
            joint.motorMaxTorque = 50;
        }
        step(100);
        const float x = chassis.transform().position().x;
        if (motorSpeed == 0) {
            EXPECT_NEAR(x, 0.0f, 0.05f);
        } else if (motorSpeed > 0) {
            EXPECT_LT(x, -3.0f);
        } else {
            EXPECT_GT(x, 3.0f);
        }
        EXPECT_GT(chassis.transform().position().y, 0.5f);  // held up on its wheels
    }
}

// Only the back wheel has a motor here, while the front one just rolls along. Each joint finds its
// wheel by the name of the object.
TEST_F(Physics2DWorldTest, CarBuiltFromSceneDataDrives) {
    const auto file = tempDir() / "Car.yaml";
    std::ofstream(file) << R"(objects:
  - name: Land
    tag: Land
    position: [0, -0.5, 0]
    components: [{type: BoxCollider2D, size: [100, 1]}]
  - name: Back
    position: [-0.7, 0.4, 0]
    components:
      - {type: CircleCollider2D, radius: 0.4}
      - {type: Rigidbody2D}
  - name: Front
    position: [0.7, 0.4, 0]
    components:
      - {type: CircleCollider2D, radius: 0.4}
      - {type: Rigidbody2D}
  - name: Car
    position: [0, 1, 0]
    components:
      - {type: BoxCollider2D, size: [1.6, 0.4]}
      - {type: Rigidbody2D, mass: 2}
      - {type: WheelJoint2D, wheel: Back, anchor: [-0.7, -0.6], motorOn: true, motorSpeed: -720, motorMaxTorque: 50}
      - {type: WheelJoint2D, wheel: Front, anchor: [0.7, -0.6]}
)";
    // A true result means that loading failed. ASSERT ends the test there, before the pointer from
    // findRoot() is used.
    ASSERT_FALSE(engine().scenes().loadFile(file, "Car", -1));
    step(100);
    SceneObject* car = scene().findRoot("Car");
    EXPECT_GT(car->transform().position().x, 3.0f);
    // The motor asks for -720. The negative sign is the clockwise turn that drives the car towards
    // +x, and the wheel need only have passed 300 in that direction.
    EXPECT_LT(car->getComponent<WheelJoint2D>()->wheelSpeed(), -300.0f);
}

}  // namespace

}  // namespace zuvy::test
