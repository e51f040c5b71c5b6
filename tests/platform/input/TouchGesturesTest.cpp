#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/TouchGestures.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

namespace zuvy::test {

namespace {

using Gesture = TouchGestures::Gesture;

class TouchGesturesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().service<Screen>().setSize({1280, 720});
    }
    TouchGestures& touch() { return engine().service<TouchGestures>(); }
    Input& input() { return engine().service<Input>(); }
    // Which of the secondary and middle buttons the fingers hold: "", "1", "2".
    std::string held() {
        std::string s;
        if (input().pointerHeldBy(1, Input::Holder::Touch)) s += "1";
        if (input().pointerHeldBy(2, Input::Holder::Touch)) s += "2";
        return s;
    }
    void moveAll(std::initializer_list<long long> ids, Vec2 by) {
        for (long long id : ids) touch().fingerMoved(id, position_[id] += by);
    }
    void down(long long id, Vec2 at) {
        position_[id] = at;
        EXPECT_TRUE(touch().fingerDown(id, at));
    }
    std::map<long long, Vec2> position_;
};

TEST_F(TouchGesturesTest, TwoFingersTurnOnceTheyHaveMovedTogetherAndTheirMeanMovementIsTheMouse) {
    down(1, {800, 400});
    EXPECT_EQ(touch().gesture(), Gesture::None);
    down(2, {1000, 400});
    EXPECT_EQ(touch().gesture(), Gesture::Undecided);
    // Within the slop (18 pixels on this screen) nothing is held yet.
    moveAll({1, 2}, {10, 0});
    frames(1);
    EXPECT_EQ(held(), "");
    EXPECT_FALSE(touch().holdsPointer());
    // Past it, the turn starts with the next frame.
    moveAll({1, 2}, {10, 0});
    EXPECT_EQ(held(), "");
    frames(1);
    EXPECT_EQ(touch().gesture(), Gesture::Turn);
    EXPECT_EQ(held(), "1");
    EXPECT_EQ(input().pointerPosition(), Vec2(920, 400));
    // The slide up to the decision turns nothing; after it the mean of the
    // fingers' movement does, a tenth of a unit a pixel, as the mouse.
    EXPECT_FLOAT_EQ(input().axis("Mouse X"), 0);
    touch().fingerMoved(1, position_[1] += Vec2(40, 0));
    touch().fingerMoved(2, position_[2] += Vec2(20, -10));
    EXPECT_FLOAT_EQ(input().axis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(input().axis("Mouse Y"), -0.5f);
    // The pointer is the fingers' middle.
    EXPECT_EQ(input().pointerPosition(), Vec2(950, 395));
    frames(1);
    EXPECT_FLOAT_EQ(input().axis("Mouse X"), 0) << "the movement counts for one frame";
    // One finger up ends the turn.
    EXPECT_TRUE(touch().fingerUp(2));
    EXPECT_EQ(held(), "");
    EXPECT_EQ(touch().gesture(), Gesture::None);
}

TEST_F(TouchGesturesTest, PinchingOrTwistingMovesNothing) {
    down(1, {600, 400});
    down(2, {800, 400});
    for (int i = 0; i < 10; ++i) {  // apart
        touch().fingerMoved(1, position_[1] += Vec2(-15, 0));
        touch().fingerMoved(2, position_[2] += Vec2(15, 0));
        frames(1);
    }
    for (int i = 1; i <= 10; ++i) {  // a quarter turn about their middle
        const float a = 0.157f * static_cast<float>(i);
        touch().fingerMoved(1, Vec2(700, 400) - 250.0f * Vec2(std::cos(a), std::sin(a)));
        touch().fingerMoved(2, Vec2(700, 400) + 250.0f * Vec2(std::cos(a), std::sin(a)));
        frames(1);
    }
    EXPECT_EQ(touch().gesture(), Gesture::Undecided);
    EXPECT_EQ(held(), "");
    EXPECT_FLOAT_EQ(input().axis("Mouse X"), 0);
}

TEST_F(TouchGesturesTest, ThreeFingersPanWithThePointerAtTheirSharedMovement) {
    down(1, {700, 300});
    down(2, {900, 300});
    down(3, {800, 500});  // before the first two have moved: a pan, never a turn
    EXPECT_EQ(touch().gesture(), Gesture::Pan);
    EXPECT_EQ(held(), "2");
    // The pointer starts where the first two met and does not jump when a
    // finger joins, so the pan guide does not leap.
    EXPECT_EQ(input().pointerPosition(), Vec2(800, 300));
    moveAll({1, 2, 3}, {30, -12});
    EXPECT_EQ(input().pointerPosition(), Vec2(830, 288));
    EXPECT_FLOAT_EQ(input().axis("Mouse X"), 0) << "a pan turns nothing";

    // Lifting one of three ends the pan; the two left start no turn, whose
    // press would bring the camera straight back.
    touch().fingerUp(3);
    EXPECT_EQ(held(), "");
    EXPECT_EQ(touch().gesture(), Gesture::Spent);
    moveAll({1, 2}, {100, 0});
    EXPECT_EQ(held(), "");
    touch().fingerUp(2);
    EXPECT_EQ(touch().gesture(), Gesture::None);
    down(2, {900, 300});
    EXPECT_EQ(touch().gesture(), Gesture::Undecided) << "a second finger again may turn";
}

TEST_F(TouchGesturesTest, AThirdFingerTurnsATurnIntoAPan) {
    down(1, {700, 300});
    down(2, {900, 300});
    moveAll({1, 2}, {0, 30});
    frames(1);
    ASSERT_EQ(held(), "1");
    down(3, {800, 500});
    EXPECT_EQ(held(), "2");
    EXPECT_EQ(touch().gesture(), Gesture::Pan);
    touch().releaseAll();
    EXPECT_EQ(held(), "");
    EXPECT_EQ(touch().fingers(), 0);
}

TEST_F(TouchGesturesTest, UnknownAndRepeatedFingersAreRefused) {
    down(1, {700, 300});
    EXPECT_FALSE(touch().fingerDown(1, {10, 10}));
    EXPECT_FALSE(touch().fingerMoved(7, {10, 10}));
    EXPECT_FALSE(touch().fingerUp(7));
    for (long long id = 2; id <= TouchGestures::kMaxFingers; ++id) down(id, {10.0f * static_cast<float>(id), 600});
    EXPECT_FALSE(touch().fingerDown(99, {10, 10})) << "one finger too many";
    EXPECT_EQ(touch().fingers(), TouchGestures::kMaxFingers);
}

}  // namespace

}  // namespace zuvy::test
