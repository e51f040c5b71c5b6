/*
 * Checks which component supplies the current view and what that view contains. Each test builds a
 * scene from cameras, rigs and sometimes a director, then asks CameraSelector::currentView() after
 * a change of active or enabled state, with no frame run in between. The source of the view is
 * compared by address, so a camera and a rig are told apart without looking at their poses. The
 * last test covers only the conversion of screen positions to viewport ones.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/CameraSelector.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

namespace zuvy::test {

namespace {

class CameraSelectorTest : public EngineTest {
protected:
    Camera& camera(const char* name, float depth, Vec3 at) {
        SceneObject& o = scene().createObject(name);
        o.transform().setPosition(at);
        auto& c = o.addComponent<Camera>();
        c.depth = depth;
        return c;
    }
    CameraRig& rig(const char* name, int priority, Vec3 at) {
        SceneObject& o = scene().createObject(name);
        o.transform().setPosition(at);
        auto& r = o.addComponent<CameraRig>();
        r.priority = priority;
        return r;
    }
    // Gives the address of the component behind a freshly taken view, null when there is none.
    // Camera and CameraRig pointers convert to Component for the comparison.
    static const Component* source() { return CameraSelector::currentView().source.get(); }
};

TEST_F(CameraSelectorTest, WithNoCameraAtAllTheViewIsASaneDefault) {
    // If this camera survived the restart it would become the source, and the null check below
    // would fail.
    camera("FromAnEarlierRun", 5, {3, 3, 3});
    engine().restart();
    const CameraView view = CameraSelector::currentView();
    EXPECT_EQ(view.source.get(), nullptr);
    EXPECT_FLOAT_EQ(view.fieldOfView, 60);
    EXPECT_GT(view.farClip, view.nearClip);
    EXPECT_GT(view.nearClip, 0);
}

TEST_F(CameraSelectorTest, TheDirectorHandsTheViewToTheBestRigAndBackToTheDeepestCamera) {
    Camera& play = camera("PlayerMainCamera", 1, {0, 5, -8});
    Camera& minimap = camera("MinimapCamera", -1, {0, 50, 0});
    CameraRig& start = rig("StartCutCam", 10, {1, 1, 1});
    CameraRig& win = rig("WinCutCam", 20, {2, 2, 2});
    SceneObject& brain = scene().createObject("CameraBrain");
    brain.addComponent<CameraDirector>();
    // Both rigs stay live here, so the first check shows that priorities of 10 and 20 count for
    // nothing while the director's object is inactive.
    brain.setActive(false);

    EXPECT_EQ(source(), &play) << "director off: the camera of highest depth";
    EXPECT_EQ(CameraSelector::currentView().position, Vec3(0, 5, -8));

    brain.setActive(true);
    EXPECT_EQ(source(), &win) << "director on: the rig of highest priority";
    EXPECT_EQ(CameraSelector::currentView().position, Vec3(2, 2, 2));

    // The two rigs are taken out by different routes, one through its object and the other through
    // its component flag. Either must end its claim on the view.
    win.gameObject().setActive(false);
    EXPECT_EQ(source(), &start) << "that rig off: the next one";
    start.setEnabled(false);
    EXPECT_EQ(source(), &play) << "no live rig: the cameras again";

    // With this rig live again, only the director being off can explain why the play camera is
    // still the source.
    start.setEnabled(true);
    brain.setActive(false);
    EXPECT_EQ(source(), &play);
    play.gameObject().setActive(false);
    EXPECT_EQ(source(), &minimap);
}

TEST_F(CameraSelectorTest, AmongRigsOfEqualPriorityTheOneEnabledLastWins) {
    scene().createObject("CameraBrain").addComponent<CameraDirector>();
    CameraRig& a = rig("A", 10, {});
    CameraRig& b = rig("B", 10, {});
    EXPECT_EQ(source(), &b);
    // Switching the older rig off and on makes it the latest enabled, so creation order cannot be
    // what breaks the tie. Below, reactivating the object of the other rig counts as enabling in
    // the same way.
    a.setEnabled(false);
    a.setEnabled(true);
    EXPECT_EQ(source(), &a);
    b.gameObject().setActive(false);
    b.gameObject().setActive(true);
    EXPECT_EQ(source(), &b);
}

TEST_F(CameraSelectorTest, ARigViewsFromItsFollowTargetPlusOffsetTowardsItsLookAtTarget) {
    Camera& play = camera("Main", 0, {});
    play.nearClip = 0.1f;
    scene().createObject("CameraBrain").addComponent<CameraDirector>();
    SceneObject& girl = scene().createObject("Girl");
    girl.transform().setPosition({4, 0, 4});
    // The rig's own position is far from the target so that using it by mistake would show. The
    // expected place is (4, 0, 4) + (0, 0, -3) = (4, 0, 1).
    CameraRig& close = rig("CloseUp", 10, {100, 100, 100});
    close.follow = &girl.transform();
    close.lookAt = &girl.transform();
    close.offset = {0, 0, -3};
    close.fieldOfView = 35;

    const CameraView view = CameraSelector::currentView();
    EXPECT_EQ(view.position, Vec3(4, 0, 1));
    // From (4, 0, 1) the target at (4, 0, 4) lies straight along +z, hence x near 0 and z near 1.
    const Vec3 forward = forwardOf(view.rotation);
    EXPECT_NEAR(forward.x, 0, 1e-5);
    EXPECT_NEAR(forward.z, 1, 1e-5);
    EXPECT_FLOAT_EQ(view.fieldOfView, 35);
    EXPECT_FLOAT_EQ(view.nearClip, 0.1f) << "clipping still comes from the camera";

    close.lookAt = nullptr;
    close.gameObject().transform().setEulerAngles({0, 90, 0});
    const Vec3 own = forwardOf(CameraSelector::currentView().rotation);
    EXPECT_NEAR(own.x, 1, 1e-5) << "without a look-at target the rig keeps its own rotation";
}

TEST_F(CameraSelectorTest, ScreenPositionsBecomeFractionsOfTheScreen) {
    engine().service<Screen>().setSize({800, 400});
    // 200 / 800 = 0.25 and 300 / 400 = 0.75, while the depth of 5 passes through unchanged.
    const Vec3 v = camera("Main", 0, {}).screenToViewportPoint({200, 300, 5});
    EXPECT_EQ(v, Vec3(0.25f, 0.75f, 5));
}

}  // namespace

}  // namespace zuvy::test
