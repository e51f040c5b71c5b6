#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace zuvy::test {

namespace {

// "Mouse X" and the secondary button as game code saw them in each frame.
class TurnProbe : public Component {
public:
    std::vector<float> mouseX;
    std::vector<bool> held;
    int presses = 0;
    void onAfterFrame() override {
        const Input& in = Engine::current().service<Input>();
        mouseX.push_back(in.axis("Mouse X"));
        held.push_back(in.pointerHeld(1));
        if (in.pointerDown(1)) ++presses;
    }
};

// The secondary and middle buttons and the pointer as game code saw them in each frame.
class PanProbe : public Component {
public:
    std::vector<bool> turning;
    std::vector<bool> panning;
    std::vector<Vec2> pointer;
    void onAfterFrame() override {
        const Input& in = Engine::current().service<Input>();
        turning.push_back(in.pointerHeld(1));
        panning.push_back(in.pointerHeld(2));
        pointer.push_back(in.pointerPosition());
    }
};

class GamepadTest : public EngineTest {
protected:
    Gamepad& pad() { return engine().service<Gamepad>(); }
};

TEST(GamepadDeadZone, SmallPushesReadZeroAndAFullPushStillReadsOne) {
    struct Case {
        float raw;
        float read;
    };
    // The cases fit (|raw| - 0.2) / 0.8 with the sign kept: 0.6 gives 0.4 / 0.8 = 0.5. Beyond full
    // push the result stays at 1, and a value that is not a number reads 0.
    for (const Case& c : {Case{0, 0}, Case{0.19f, 0}, Case{-0.2f, 0}, Case{0.6f, 0.5f}, Case{-0.6f, -0.5f}, Case{1, 1},
                          Case{-1, -1}, Case{3, 1}, Case{std::nanf(""), 0}})
        EXPECT_NEAR(Gamepad::deadZoned(c.raw), c.read, 1e-6f) << c.raw;
}

TEST_F(GamepadTest, TheRightStickHoldsTheSecondaryButtonAndTurnsAtASteadyRatePerSecond) {
    auto& probe = scene().createObject("Probe").addComponent<TurnProbe>();
    pad().setStick(Gamepad::Stick::Right, {0.6f, 0.1f});  // half a push, y in the dead zone
    EXPECT_TRUE(engine().service<Input>().pointerHeldBy(1, Input::Holder::Pad));
    frames(2, 1.0f / 60.0f);
    frames(1, 1.0f / 30.0f);  // a long frame turns twice as far
    pad().setStick(Gamepad::Stick::Right, {0.1f, 0});
    frames(1);
    EXPECT_EQ(probe.held, (std::vector<bool>{true, true, true, false}));
    ASSERT_EQ(probe.mouseX.size(), 4u);
    // Half a push adds 0.5 in 1/60 s and 1.0 in 1/30 s, the same 30 units per second whatever the
    // frame length.
    EXPECT_NEAR(probe.mouseX[0], 0.5f, 1e-5f);
    EXPECT_NEAR(probe.mouseX[1], 0.5f, 1e-5f);
    EXPECT_NEAR(probe.mouseX[2], 1.0f, 1e-5f);
    EXPECT_EQ(probe.mouseX[3], 0.0f);
    EXPECT_EQ(probe.presses, 1);
}

TEST_F(GamepadTest, PressingTheRightStickInClicksTheSecondaryButtonAndTurnsNothing) {
    auto& probe = scene().createObject("Probe").addComponent<TurnProbe>();
    pad().setStickPressed(Gamepad::Stick::Right, true);
    // Pressed and released before any frame: the probe counts a press but does not see the button
    // held in that frame.
    pad().setStickPressed(Gamepad::Stick::Right, false);
    frames(1);
    // Pushed while held in: still one press, and it holds until both let go.
    pad().setStickPressed(Gamepad::Stick::Right, true);
    pad().setStick(Gamepad::Stick::Right, {1, 0});
    frames(1);
    pad().setStickPressed(Gamepad::Stick::Right, false);
    frames(1);
    pad().releaseAll();
    frames(1);
    // One press from the quick click and one from the joint hold. Letting go of the click while
    // the stick is still pushed must neither release the button nor start a third press.
    EXPECT_EQ(probe.presses, 2);
    EXPECT_EQ(probe.held, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(probe.mouseX[0], 0.0f);
    EXPECT_FALSE(engine().service<Input>().pointerHeld(1));
}

// With the shoulder held as it leaves the middle, the right stick pans: it
// holds the middle button and moves the pointer against the push at a
// steady rate. A push keeps its kind until the stick is centred again.
TEST_F(GamepadTest, WithTheShoulderHeldTheRightStickPansUntilItIsCentred) {
    auto& probe = scene().createObject("Probe").addComponent<PanProbe>();
    Input& input = engine().service<Input>();
    input.setPointerPosition({640, 360});
    pad().setPanHeld(true);
    pad().setStick(Gamepad::Stick::Right, {1, 0.6f});  // reads 1, 0.5
    frames(1, 1.0f / 60.0f);
    pad().setPanHeld(false);  // let go mid-push: still a pan
    frames(1, 1.0f / 30.0f);
    pad().setStick(Gamepad::Stick::Right, {0, 0});
    frames(1);
    // Without the shoulder a push turns, and the shoulder then changes nothing.
    pad().setStick(Gamepad::Stick::Right, {1, 0});
    frames(1);
    pad().setPanHeld(true);
    frames(1);
    EXPECT_EQ(probe.panning, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(probe.turning, (std::vector<bool>{false, false, false, true, true}));
    ASSERT_EQ(probe.pointer.size(), 5u);
    EXPECT_NEAR(probe.pointer[0].x, 630, 1e-3f);
    EXPECT_NEAR(probe.pointer[0].y, 355, 1e-3f);
    EXPECT_NEAR(probe.pointer[1].x, 610, 1e-3f);
    EXPECT_NEAR(probe.pointer[1].y, 345, 1e-3f);
    EXPECT_EQ(probe.pointer[4], probe.pointer[1]);
    pad().releaseAll();
    EXPECT_FALSE(pad().panHeld());
    EXPECT_FALSE(input.pointerHeld(1));
    EXPECT_FALSE(input.pointerHeld(2));
}

TEST_F(GamepadTest, TheLeftStickOnlyMovesAndRestartCentresBoth) {
    auto& probe = scene().createObject("Probe").addComponent<TurnProbe>();
    pad().setStick(Gamepad::Stick::Left, {1, -0.6f});
    frames(1);
    EXPECT_FLOAT_EQ(pad().stick(Gamepad::Stick::Left).x, 1);
    // The dead zone applies to each axis alone, so -0.6 reads -0.5 although x is at full push.
    EXPECT_FLOAT_EQ(pad().stick(Gamepad::Stick::Left).y, -0.5f);
    EXPECT_EQ(probe.held, (std::vector<bool>{false}));
    // Puts the button in the held state, so that the restart has something to release.
    pad().setStick(Gamepad::Stick::Right, {1, 1});
    engine().restart();
    EXPECT_EQ(pad().stick(Gamepad::Stick::Left), Vec2(0, 0));
    EXPECT_EQ(pad().stick(Gamepad::Stick::Right), Vec2(0, 0));
    EXPECT_FALSE(engine().service<Input>().pointerHeld(1));
}

}  // namespace

}  // namespace zuvy::test
