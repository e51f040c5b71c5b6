/*
 * Builds a small object tree whose component points both into the tree and out of it, copies the
 * tree, and checks where each reference of the copy leads.
 */
#include <gtest/gtest.h>

#include "SceneTestTypes.h"
#include "platform/core/SceneObject.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

TEST_F(EngineTest, CopiesKeepValuesAndPointInsideReferencesAtTheCopies) {
    SceneObject& outside = scene().createObject("Outside");
    SceneObject& original = scene().createObject("Kid");
    original.transform().setLocalPosition({1, 2, 3});
    SceneObject& face = scene().createObject("Face", &original);
    face.setActive(false);
    Wired& w = original.addComponent<Wired>();
    w.count = 4;
    w.panel = &face;
    // One entry lies outside the copied tree and one inside, so a single list shows both rules:
    // the first keeps its target and the second moves to the copy's own child.
    w.items = {&outside, &face};
    w.stages = {TestStage{"s", &face, &face.transform()}};

    SceneObject& copy = engine().scenes().instantiate(original);
    ASSERT_NE(&copy, &original);
    SceneObject* copyFace = copy.findChild("Face");
    ASSERT_NE(copyFace, nullptr);
    EXPECT_FALSE(copyFace->activeSelf());
    EXPECT_EQ(copy.transform().position(), Vec3(1, 2, 3));
    Wired* cw = copy.getComponent<Wired>();
    ASSERT_NE(cw, nullptr);
    EXPECT_EQ(cw->count, 4);
    EXPECT_EQ(cw->panel.get(), copyFace);
    EXPECT_EQ(cw->items[0].get(), &outside) << "references outside the template stay";
    EXPECT_EQ(cw->items[1].get(), copyFace);
    // The same redirection must reach a transform reference held in a record within a list.
    EXPECT_EQ(cw->stages[0].start.get(), &copyFace->transform());
    EXPECT_EQ(w.panel.get(), &face) << "the template is untouched";
}

}  // namespace
}  // namespace zuvy::test
