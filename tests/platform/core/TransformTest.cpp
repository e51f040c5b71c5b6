/*
 * Compares the world poses that transforms report with ones recomputed from local poses, while a
 * small hierarchy is moved, turned, scaled and reparented. Before each change every pose is read,
 * and after it every object is checked, so a pose kept too long shows up under the name of the
 * step that caused it. The steps build on one another, so their order matters.
 */
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

// The world matrix worked out from scratch, local poses up the chain.
Mat4 freshWorld(const Transform& t) {
    // Read from right to left: a point is scaled, then turned, then moved. Another order would
    // give a different matrix as soon as two of these are set.
    const Mat4 local = glm::translate(Mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                       glm::scale(Mat4(1), t.localScale());
    // The parent's matrix goes on the left, since it applies after the local one. The recursion
    // ends at an object without a parent.
    return t.parent() ? freshWorld(*t.parent()) * local : local;
}

// A failed ASSERT leaves only this helper, so the caller has to look at HasFatalFailure() to stop.
void expectFresh(const Transform& t, const std::string& what) {
    const Mat4 expected = freshWorld(t);
    const Mat4 cached = t.localToWorld();
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // glm indexes by column first, then row.
            ASSERT_NEAR(cached[c][r], expected[c][r], 1e-5f) << what << ": " << t.gameObject().path();
        }
    }
    const Vec3 position = t.position();
    // Column 3 of the matrix holds the translation, which is the world position.
    for (int i = 0; i < 3; ++i) ASSERT_NEAR(position[i], expected[3][i], 1e-5f) << what;
    // Going to world space and back must return the same point, which also tests the inverse. Two
    // transformations add up rounding, hence the wider tolerance.
    const Vec3 back = t.inverseTransformPoint(t.transformPoint(Vec3(1, 2, 3)));
    for (int i = 0; i < 3; ++i) ASSERT_NEAR(back[i], Vec3(1, 2, 3)[i], 1e-4f) << what;
}

class TransformTest : public EngineTest {};

// World poses are kept between reads; every change above a transform, and
// every move in the hierarchy, must show in the next read.
TEST_F(TransformTest, CachedWorldPosesFollowEveryChangeAboveThem) {
    SceneObject& root = scene().createObject("Root");
    SceneObject& arm = scene().createObject("Arm", &root);
    SceneObject& hand = scene().createObject("Hand", &arm);
    SceneObject& other = scene().createObject("Other");
    arm.transform().setLocalPosition(Vec3(0, 1, 0));
    hand.transform().setLocalPosition(Vec3(0, 0, 2));
    other.transform().setLocalPosition(Vec3(5, 0, 0));
    other.transform().setLocalScale(Vec3(2, 2, 2));

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // Each change starts from the state the previous one left. The hand must go to the roots
    // before the middle can move under it, which turns the first parent and child around, and the
    // last step then shows that the arm follows the hand.
    const std::vector<Step> steps = {
        {"nothing changed", [] {}},
        {"the root moves", [&] { root.transform().setLocalPosition(Vec3(3, 0, -1)); }},
        {"the root turns", [&] { root.transform().setLocalEulerAngles(Vec3(0, 90, 0)); }},
        {"the middle scales", [&] { arm.transform().setLocalScale(Vec3(1, 3, 1)); }},
        {"the hand is set in world space", [&] { hand.transform().setPosition(Vec3(1, 1, 1)); }},
        {"the hand moves to another parent keeping its pose", [&] { hand.transform().setParent(&other.transform()); }},
        {"the old parent moves", [&] { arm.transform().setLocalPosition(Vec3(9, 9, 9)); }},
        {"the new parent turns", [&] { other.transform().rotate(Vec3(30, 0, 10)); }},
        {"the hand goes to the roots", [&] { hand.transform().setParent(nullptr, false); }},
        {"the middle moves under the hand", [&] { arm.transform().setParent(&hand.transform(), false); }},
        {"the hand moves", [&] { hand.transform().translate(Vec3(0, -4, 0)); }},
    };
    for (const Step& step : steps) {
        // Read every pose first, so that stale ones would be kept if not invalidated.
        for (SceneObject* o : {&root, &arm, &hand, &other}) (void)o->transform().localToWorld();
        step.change();
        for (SceneObject* o : {&root, &arm, &hand, &other}) {
            expectFresh(o->transform(), step.what);
            // Later steps start from this state and would only repeat the failure.
            if (HasFatalFailure()) return;
        }
    }
    // The arm still hangs under the hand here. Detaching it with true must keep its world
    // position, so its local pose has to be worked out anew.
    const Vec3 before = arm.transform().position();
    arm.transform().setParent(nullptr, true);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(arm.transform().position()[i], before[i], 1e-4f);
    expectFresh(arm.transform(), "the middle goes to the roots keeping its pose");
}

}  // namespace
}  // namespace zuvy::test
