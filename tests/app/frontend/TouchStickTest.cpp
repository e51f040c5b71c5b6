#include <gtest/gtest.h>

#include "app/frontend/window/FrameClock.h"
#include "app/frontend/input/TouchStick.h"

namespace zuvy::frontend {
namespace {

const Vec2 kScreen(1280, 720);

TEST(TouchStick, TakesPressesOnlyInItsCorner) {
    TouchStick stick;
    EXPECT_FALSE(stick.press({1000, 100}, kScreen));
    EXPECT_FALSE(stick.press({100, 600}, kScreen));
    EXPECT_FALSE(stick.active());
    EXPECT_TRUE(stick.press({200, 200}, kScreen));
    EXPECT_TRUE(stick.active());
    EXPECT_EQ(stick.value(), Vec2(0, 0));
}

TEST(TouchStick, KnobOffsetIsTheValueHeldInsideTheCircle) {
    TouchStick stick;
    stick.press({200, 200}, kScreen);
    const float r = TouchStick::radius(kScreen);
    stick.move({200 + r / 2, 200});
    EXPECT_NEAR(stick.value().x, 0.5f, 1e-5f);
    EXPECT_NEAR(stick.value().y, 0.0f, 1e-5f);
    stick.move({200 + 3 * r, 200 + 3 * r});  // far past the rim
    EXPECT_NEAR(glm::length(stick.value()), 1.0f, 1e-5f);
    EXPECT_NEAR(stick.value().x, stick.value().y, 1e-5f);
    stick.release();
    EXPECT_FALSE(stick.active());
    EXPECT_EQ(stick.value(), Vec2(0, 0));
    stick.move({400, 400});  // a move after release changes nothing
    EXPECT_EQ(stick.value(), Vec2(0, 0));
}

TEST(FrameClock, RoundsToATenthOfAMillisecondWithinBounds) {
    struct Case {
        double measured;
        float expected;
    };
    for (const Case& c : {Case{0.016666, 0.0167f}, Case{0.01664, 0.0166f}, Case{0.0, 0.0001f}, Case{-1.0, 0.0001f},
                          Case{3.0, 0.1f}, Case{0.05, 0.05f}})
        EXPECT_EQ(FrameClock::quantise(c.measured), c.expected) << c.measured;
}

}  // namespace
}  // namespace zuvy::frontend
