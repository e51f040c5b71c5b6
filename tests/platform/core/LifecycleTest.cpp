/*
 * Pins down which callbacks a component receives, in which order and at what moment. Recorder
 * components append to one shared list; a test changes an object or runs frames, then take()
 * returns the list and empties it, so each check sees only what happened since the previous one.
 * Calls made directly on objects are checked before the next tick to separate immediate callbacks
 * from those that wait for a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/reflect/ClassBuilder.h"
#include "support/EngineFixture.h"

namespace zuvy::test {

namespace {

// Outlives the single test, which is why SetUp clears it.
std::vector<std::string> calls;

// Records every callback it receives as "name:callback".
class Recorder : public Component {
public:
    explicit Recorder(std::string name = "r") : label(std::move(name)) {}
    std::string label;
    void onCreate() override { calls.push_back(label + ":create"); }
    void onEnable() override { calls.push_back(label + ":enable"); }
    void onDisable() override { calls.push_back(label + ":disable"); }
    void onFirstFrame() override { calls.push_back(label + ":first"); }
    void onFixedStep() override { calls.push_back(label + ":fixed"); }
    void onFrame() override { calls.push_back(label + ":frame"); }
    void onAfterFrame() override { calls.push_back(label + ":after"); }
    void onFocusChanged(bool f) override { calls.push_back(label + (f ? ":focus" : ":blur")); }
    void onDestroy() override { calls.push_back(label + ":destroy"); }
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
    Recorder& recorderOn(SceneObject& o, std::string label) { return o.addComponent<Recorder>(std::move(label)); }
    // Frames of exactly one fixed step each.
    void tick(int n = 1) { frames(n, 0.02f); }
    // Leaves the list empty, so a bare call to take() is enough to drop callbacks that a test does
    // not care about.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, ActiveObjectGetsCreateEnableFirstFrameThenFramesInOrder) {
    SceneObject& o = scene().createObject("A");
    recorderOn(o, "a");
    // Create and enable arrive while the component is being added; the first-frame callback waits
    // for the tick.
    EXPECT_EQ(take(), (Calls{"a:create", "a:enable"}));

    tick();
    EXPECT_EQ(take(), (Calls{"a:first", "a:fixed", "a:frame", "a:after"}));
    tick();
    EXPECT_EQ(take(), (Calls{"a:fixed", "a:frame", "a:after"}));
}

TEST_F(LifecycleTest, InactiveObjectsGetNothingUntilActivated) {
    SceneObject& parent = scene().createObject("Parent");
    parent.setActive(false);
    SceneObject& child = scene().createObject("Child", &parent);
    recorderOn(child, "c");
    tick(3);
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.setActive(true);
    // Activating the parent reaches the child at once, before any frame runs.
    EXPECT_EQ(take(), (Calls{"c:create", "c:enable"}));
    tick();
    EXPECT_EQ(take(), (Calls{"c:first", "c:fixed", "c:frame", "c:after"}));
}

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationDoesNotCreateAgain) {
    SceneObject& parent = scene().createObject("Parent");
    SceneObject& child = scene().createObject("Child", &parent);
    recorderOn(child, "c");
    tick();
    take();

    parent.setActive(false);
    EXPECT_EQ(take(), (Calls{"c:disable"}));
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    tick(2);
    EXPECT_TRUE(take().empty());

    parent.setActive(true);
    tick();
    // Neither create nor first appears again: both belong to the life of the component, not to
    // each activation.
    EXPECT_EQ(take(), (Calls{"c:enable", "c:fixed", "c:frame", "c:after"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledOrStarted) {
    SceneObject& o = scene().createObject("A");
    // The object is inactive while the component is added, because on an active one enable would
    // already have been sent before setEnabled(false).
    o.setActive(false);
    Recorder& r = recorderOn(o, "a");
    r.setEnabled(false);
    o.setActive(true);
    tick();
    EXPECT_EQ(take(), (Calls{"a:create"}));
    r.setEnabled(true);
    tick();
    EXPECT_EQ(take(), (Calls{"a:enable", "a:first", "a:fixed", "a:frame", "a:after"}));
}

TEST_F(LifecycleTest, DestructionAfterDelayFollowsTheGameClock) {
    SceneObject& o = scene().createObject("A");
    Handle<SceneObject> handle = &o;
    recorderOn(o, "a");
    engine().scenes().destroyObject(&o, 0.5f);
    engine().clock().setTimeScale(0);
    frames(60);
    EXPECT_TRUE(handle);  // a stopped clock holds it

    engine().clock().setTimeScale(1);
    // The clock moves only from here on. These 29 frames stay short of 0.5 s and the next two go
    // past it, which brackets the moment of destruction without fixing the exact frame.
    frames(29);
    EXPECT_TRUE(handle);
    take();
    frames(2);
    EXPECT_FALSE(handle);
    const Calls after = take();
    ASSERT_GE(after.size(), 2u);
    // Ordinary frame callbacks may come before these two, so only the end of the list is compared.
    // Disable must precede destroy.
    EXPECT_EQ(after[after.size() - 2], "a:disable");
    EXPECT_EQ(after.back(), "a:destroy");
}

TEST_F(LifecycleTest, FocusReachesLiveComponentsOnly) {
    SceneObject& on = scene().createObject("On");
    recorderOn(on, "on");
    SceneObject& off = scene().createObject("Off");
    recorderOn(off, "off");
    off.setActive(false);
    tick();
    take();
    engine().setFocus(false);
    // The inactive object's recorder was created and enabled earlier, so it is its present state
    // that keeps the callback from it.
    EXPECT_EQ(take(), (Calls{"on:blur"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringFrameStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void onFrame() override {
            if (done) return;
            // Set before the component is added, and keeps the second tick from adding another
            // one.
            done = true;
            gameObject().addComponent<Recorder>("late");
        }
    };
    SceneObject& o = scene().createObject("A");
    o.addComponent<Spawner>();
    tick();
    // The new component is created and enabled inside the running frame, yet gets none of that
    // frame's remaining callbacks, not even the one after it.
    EXPECT_EQ(take(), (Calls{"late:create", "late:enable"}));
    tick();
    EXPECT_EQ(take(), (Calls{"late:first", "late:fixed", "late:frame", "late:after"}));
}

}  // namespace
}  // namespace zuvy::test
