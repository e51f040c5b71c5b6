/*
 * Sets input state between frames, steps the engine, and compares what code running inside each
 * frame saw with what was set. Buttons are judged through a probe component that records one
 * reading per frame, so a probe must be in the scene before the frames it should record. Axes, the
 * pointer position and the cursor requests are read straight from the service, without a probe, in
 * most of the checks. State is kept per engine, and the last test restarts the engine to show that
 * nothing is carried over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace zuvy::test {

namespace {

// Writes what game code sees of the secondary button during each frame.
class PointerProbe : public Component {
public:
    // One entry per frame, so a comparison of the whole list also fails when a frame is missing or
    // extra.
    std::vector<std::string> seen;
    void onFrame() override {
        Input& in = Engine::current().service<Input>();
        std::string s;
        if (in.pointerDown(1)) s += "down ";
        if (in.pointerHeld(1)) s += "held ";
        if (in.pointerUp(1)) s += "up ";
        // Each word brings a trailing space that is cut here: "down held " becomes "down held". A
        // frame with no state still gets "-" so that it keeps its place in the list.
        seen.push_back(s.empty() ? "-" : s.substr(0, s.size() - 1));
    }
};

class InputTest : public EngineTest {
protected:
    Input& input() { return engine().service<Input>(); }
};

TEST_F(InputTest, APressIsSeenForOneFrameThenHeldAndTheReleaseForOneFrame) {
    auto& probe = scene().createObject("Probe").addComponent<PointerProbe>();
    frames(1);
    // The press falls between frames 1 and 2, so frame 2 reads "down held" and frames 3 and 4
    // "held". The release then gives "up" in frame 5 and nothing in frame 6.
    input().setPointerButton(1, true);
    frames(3);
    input().setPointerButton(1, false);
    frames(2);
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"-", "down held", "held", "held", "up", "-"}));
}

TEST_F(InputTest, AClickBetweenTwoFramesIsNotLost) {
    auto& probe = scene().createObject("Probe").addComponent<PointerProbe>();
    // Both changes come before any frame runs. The frame reports both edges but not "held",
    // because the button is already up by then.
    input().setPointerButton(1, true);
    input().setPointerButton(1, false);
    frames(2);
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"down up", "-"}));
}

TEST_F(InputTest, AxesHoldTheirValueAndOnlyTheStickAxesAreClamped) {
    struct Case {
        const char* axis;
        float written;
        float read;
    };
    const Case cases[] = {
        {"Horizontal", 0.5f, 0.5f}, {"Horizontal", 3.0f, 1.0f},  {"Vertical", -7.0f, -1.0f},
        {"Mouse X", 12.5f, 12.5f},  {"Mouse Y", -40.0f, -40.0f},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(input().setAxis(c.axis, c.written)) << c.axis;
        // Two frames pass before the read, so a value that lasted for one frame would fail.
        frames(2);
        EXPECT_FLOAT_EQ(input().axis(c.axis), c.read) << c.axis << " written " << c.written;
    }
}

TEST_F(InputTest, UnknownAxesButtonsAndNonNumbersAreRefusedAndChangeNothing) {
    // This value is read back after the refused writes; a refusal that still stored something
    // would show there.
    input().setAxis("Vertical", 0.25f);
    EXPECT_FALSE(input().setAxis("Jump", 1));
    EXPECT_FALSE(input().setAxis("Vertical", std::nanf("")));
    EXPECT_FLOAT_EQ(input().axis("Vertical"), 0.25f);
    EXPECT_FLOAT_EQ(input().axis("Jump"), 0);
    EXPECT_FALSE(Input::isAxis("horizontal")) << "names are exact";

    // 3 and -1 lie just outside the button numbers 0 to 2 that the other tests use.
    EXPECT_FALSE(input().setPointerButton(3, true));
    EXPECT_FALSE(input().setPointerButton(-1, true));
    EXPECT_FALSE(input().pointerHeld(3));
}

TEST_F(InputTest, ReleaseAllZeroesAxesAndReleasesHeldButtonsAsARelease) {
    auto& probe = scene().createObject("Probe").addComponent<PointerProbe>();
    input().setAxis("Horizontal", 1);
    input().setAxis("Mouse X", 4);
    input().setPointerButton(1, true);
    frames(1);
    input().releaseAll();
    frames(1);
    EXPECT_EQ(probe.seen.back(), "up");
    EXPECT_FLOAT_EQ(input().axis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(input().axis("Mouse X"), 0);
}

TEST_F(InputTest, AButtonHeldByTwoHoldersIsReleasedOnlyWhenTheLastLetsGo) {
    auto& probe = scene().createObject("Probe").addComponent<PointerProbe>();
    input().setPointerButton(1, true, Input::Holder::Pad);
    frames(1);
    // Without a holder argument the call counts for Holder::Pointer. The holders go from Pad, to
    // both, to Pointer alone, to none, and "up" appears just at the last change.
    input().setPointerButton(1, true);  // the mouse joins: no second press
    frames(1);
    input().setPointerButton(1, false, Input::Holder::Pad);
    frames(1);
    EXPECT_TRUE(input().pointerHeldBy(1, Input::Holder::Pointer));
    EXPECT_FALSE(input().pointerHeldBy(1, Input::Holder::Pad));
    input().setPointerButton(1, false, Input::Holder::Touch);  // never held by touch: nothing
    frames(1);
    input().setPointerButton(1, false);
    frames(1);
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"down held", "held", "held", "held", "up"}));
}

TEST_F(InputTest, PointerMotionCountsOnTopOfTheAxesForTheNextFrameOnly) {
    // What the probe read of "Mouse X" in each frame.
    struct MouseProbe : Component {
        std::vector<float> seen;
        void onAfterFrame() override { seen.push_back(Engine::current().service<Input>().axis("Mouse X")); }
    };
    auto& probe = scene().createObject("Probe").addComponent<MouseProbe>();
    input().setAxis("Mouse X", 1);
    input().addPointerMotion({2, 5});
    input().addPointerMotion({0.5f, 0});
    input().addPointerMotion({std::nanf(""), 0});  // refused
    // Motion can be read at once, before a frame has run.
    EXPECT_FLOAT_EQ(input().axis("Mouse Y"), 5);
    frames(2);
    // The first frame reads 1 + 2 + 0.5 = 3.5, and the second is back to the axis value 1. Had the
    // NaN been added, the sum would be NaN too.
    EXPECT_EQ(probe.seen, (std::vector<float>{3.5f, 1.0f}));
    input().addPointerMotion({4, 4});
    input().releaseAll();
    EXPECT_FLOAT_EQ(input().axis("Mouse X"), 0);
}

TEST_F(InputTest, RestartForgetsEverythingIncludingTheCursorRequests) {
    // Everything is moved off its default first, and no frame runs before the restart, so the
    // press of button 0 is still new when it is dropped.
    input().setPointerButton(0, true);
    input().setPointerPosition({300, 200});
    input().setCursorVisible(false);
    input().setCursorLocked(true);
    input().setAxis("Vertical", 1);
    input().setPointerButton(2, true, Input::Holder::Touch);
    input().addPointerMotion({3, 3});
    engine().restart();
    EXPECT_FALSE(input().pointerHeld(2));
    EXPECT_FLOAT_EQ(input().axis("Mouse X"), 0);
    EXPECT_FALSE(input().pointerHeld(0));
    EXPECT_FALSE(input().pointerDown(0));
    EXPECT_EQ(input().pointerPosition(), Vec2(0, 0));
    EXPECT_TRUE(input().cursorVisible());
    EXPECT_FALSE(input().cursorLocked());
    EXPECT_FLOAT_EQ(input().axis("Vertical"), 0);
}

}  // namespace

}  // namespace zuvy::test
