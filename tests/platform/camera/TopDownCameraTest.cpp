#include <gtest/gtest.h>

#include "platform/camera/TopDownCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/ClassBuilder.h"
#include "support/EngineFixture.h"

namespace zuvy {

// Stands in for the game's follow rig: only the fields the camera fills.
class TestRig : public Component {
public:
    Handle<Transform> target;
    Handle<TopDownCamera> cam;
    float panSpeed = 0;
    float yTargetOffset = 0;
    bool screenShake = false;
};
ZUVY_REGISTER(TestRig) {
    cls.base<Component>()
        .field("target", &TestRig::target)
        .field("cam", &TestRig::cam)
        .field("panSpeed", &TestRig::panSpeed)
        .field("yTargetOffset", &TestRig::yTargetOffset)
        .field("screenShake", &TestRig::screenShake);
}

namespace test {
namespace {

class TopDownCameraTest : public EngineTest {};

TEST_F(TopDownCameraTest, FirstFrameBuildsTheRigAndRidesOnIt) {
    SceneObject& girl = scene().createObject("Girl");
    girl.transform().setPosition(Vec3(4, 0, 2));
    auto& cam = scene().createObject("Camera").addComponent<TopDownCamera>();
    cam.target = &girl.transform();
    cam.rigComponent = "TestRig";
    cam.height = 6;
    cam.depth = 8;
    cam.yTargetOffset = 1.5f;
    cam.yRotOffset = 90;
    cam.panSpeed = 12;
    frames(1);

    SceneObject* rig = cam.rig();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(cam.gameObject().parent(), rig);
    const auto* parts = rig->getComponent<TestRig>();
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->target.get(), &girl.transform());
    EXPECT_EQ(parts->cam.get(), &cam);
    EXPECT_FLOAT_EQ(parts->panSpeed, 12);
    EXPECT_FLOAT_EQ(parts->yTargetOffset, 1.5f);
    EXPECT_NEAR(rig->transform().eulerAngles().y, 90, 1e-3f);

    // 6 up and 8 behind the rig (which faces +x), looking at it.
    const Vec3 toRig = rig->transform().position() - cam.transform().position();
    EXPECT_NEAR(glm::length(toRig), 10, 1e-4f);
    EXPECT_NEAR(cam.transform().position().y - rig->transform().position().y, 6, 1e-4f);
    EXPECT_NEAR(rig->transform().position().x - cam.transform().position().x, 8, 1e-4f);
    EXPECT_NEAR(glm::dot(cam.transform().forward(), glm::normalize(toRig)), 1, 1e-4f);

    cam.height = 3;  // the sliders move it; the camera follows at once
    frames(1);
    EXPECT_NEAR(cam.transform().localPosition().y, 3, 1e-4f);

    // Looking ahead: it stays where it was and aims at the point 5 in
    // front of the rig, so the rig sits below the middle of the picture.
    const Vec3 before = cam.transform().position();
    cam.lookAhead = 5;
    frames(1);
    EXPECT_NEAR(glm::length(cam.transform().position() - before), 0, 1e-4f);
    const Vec3 ahead = rig->transform().position() + Vec3(5, 0, 0);
    EXPECT_NEAR(glm::dot(cam.transform().forward(), glm::normalize(ahead - cam.transform().position())), 1, 1e-4f);

    cam.shake();
    EXPECT_TRUE(parts->screenShake);
}

TEST_F(TopDownCameraTest, AnUnknownRigClassIsReportedAndTheRigStaysBare) {
    auto& cam = scene().createObject("Camera").addComponent<TopDownCamera>();
    cam.rigComponent = "NoSuchRig";
    frames(2);
    ASSERT_NE(cam.rig(), nullptr);
    EXPECT_EQ(engine().log().count(
                  "TopDownCamera on 'Camera': there is no component class 'NoSuchRig' to make the rig with"),
              1u);
    cam.shake();
    EXPECT_TRUE(engine().log().contains("TopDownCamera on 'Camera': the rig has nothing that shakes"));
}

}  // namespace
}  // namespace test
}  // namespace zuvy
