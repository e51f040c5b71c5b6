/*
 * Checks that a handle stops resolving once its object is gone, whether by deletion, by delayed
 * destruction in a scene or by the scene being replaced. One component calls through a handle in
 * every frame, which shows how the engine deals with a dead target inside a callback. The slot
 * test works on plain objects without an engine.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "support/EngineFixture.h"

namespace zuvy::test {

namespace {

struct Target : Component {
    int hits = 0;
    void hit() { ++hits; }
};

// Keeps a handle across frames and calls through it every frame.
struct Caller : Component {
    Handle<Target> target;
    int reachedEnd = 0;
    void onFrame() override {
        // With the target gone this call does not return normally, so reachedEnd counts only the
        // frames in which the handle still resolved.
        target->hit();
        ++reachedEnd;
    }
};

TEST(HandleSlots, StaleHandlesNeverResolveToANewcomerInTheSameSlot) {
    struct Plain : Object {};
    auto first = std::make_unique<Plain>();
    const Handle<Object> stale(first.get());
    const ObjectId oldId = first->id();
    // The first object must be gone before the second is made, or the slot would not be free to
    // reuse.
    first.reset();
    auto second = std::make_unique<Plain>();  // takes the freed slot
    const Handle<Object> fresh(second.get());

    struct Case {
        const char* what;
        const HandleBase& handle;
        Object* expected;
    } cases[] = {
        {"destroyed target", stale, nullptr},
        {"live target in the reused slot", fresh, second.get()},
    };
    for (const Case& c : cases) EXPECT_EQ(c.handle.object(), c.expected) << c.what;
    // Index equal and generation different is the pair that matters: the generation alone
    // separates the stale handle from the fresh one.
    EXPECT_EQ(second->id().index, oldId.index);
    EXPECT_NE(second->id().generation, oldId.generation);
    EXPECT_EQ(Handle<Object>().object(), nullptr);
}

TEST_F(EngineTest, HandleReadsEmptyAfterDestroyAndCallThroughItIsLoggedAndSkipped) {
    SceneObject& a = scene().createObject("A");
    Target& target = a.addComponent<Target>();
    SceneObject& b = scene().createObject("B");
    Caller& caller = b.addComponent<Caller>();
    caller.target = &target;
    caller.target.setLabel("target");

    frames(2);
    EXPECT_EQ(caller.reachedEnd, 2);

    engine().scenes().destroyObject(&a);
    frames(1);  // destroyed at the end of this frame
    EXPECT_FALSE(caller.target);
    engine().log().clear();
    frames(3);
    // Two frames before the request plus the one in which the target was still alive make 3; the
    // three later frames add nothing.
    EXPECT_EQ(caller.reachedEnd, 3) << "the rest of the callback is skipped";
    // The log was cleared just before, so three lines mean one report per frame.
    ASSERT_EQ(engine().log().lines().size(), 3u);
    const std::string& line = engine().log().lines()[0];
    EXPECT_NE(line.find("Caller.onFrame"), std::string::npos) << line;
    EXPECT_NE(line.find("missing reference target"), std::string::npos) << line;
    EXPECT_NE(line.find("Target"), std::string::npos) << line;
}

TEST_F(EngineTest, HandleToAnObjectOfAnUnloadedSceneReadsEmpty) {
    SceneObject& a = scene().createObject("A");
    Handle<SceneObject> object = &a;
    Handle<Transform> transform = &a.transform();
    engine().scenes().createEmptyScene("next");
    EXPECT_FALSE(object);
    EXPECT_FALSE(transform);
    EXPECT_THROW(object->name(), MissingReference);
}

}  // namespace
}  // namespace zuvy::test
