#include <gtest/gtest.h>

#include "app/frontend/input/TouchStick.h"
#include "app/frontend/window/FrameClock.h"
#include "app/frontend/window/FramePacer.h"

namespace zuvy::frontend {
namespace {

const Vec2 kScreen(1280, 720);

TEST(TouchStick, TakesPressesOnlyInItsCorner) {
    TouchStick stick;
    // The first press lies too far right and the second too far up. An accepted press becomes the
    // stick's centre, so its value starts at zero.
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
    // The direction survives the clamp: both parts end near 0.707, giving length 1.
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
    // 0.016666 is 166.66 tenths of a millisecond and rounds to 167. Zero and negative times rise
    // to 0.0001, and 3 seconds falls to 0.1.
    for (const Case& c : {Case{0.016666, 0.0167f}, Case{0.01664, 0.0166f}, Case{0.0, 0.0001f}, Case{-1.0, 0.0001f},
                          Case{3.0, 0.1f}, Case{0.05, 0.05f}})
        EXPECT_EQ(FrameClock::quantise(c.measured), c.expected) << c.measured;
}

// The pacer on a clock of the test's own: the waits it asks for, frame by
// frame, for swaps that return early, late, and far too late.
TEST(FramePacer, WaitsOutEarlyFramesKeepsTheBeatAndStartsAgainWhenFarBehind) {
    using namespace std::chrono;
    using Clock = FramePacer::Clock;
    FramePacer pacer;
    const Clock::time_point t0 = Clock::now();
    const auto at = [&](double ms) { return t0 + duration_cast<Clock::duration>(duration<double, std::milli>(ms)); };
    const auto waitedMs = [&](double ms) { return duration<double, std::milli>(pacer.waitAt(at(ms))).count(); };

    EXPECT_EQ(waitedMs(0), 0) << "unpaced";
    pacer.setRate(50);  // 20 ms a frame
    struct Step {
        double now, wait;
    } steps[] = {
        {0, 0},               // the first frame sets the beat: the next is due at 20
        {5, 15},              // early: waits until 20; the next is due at 40
        {43, 0},              // 3 late: no wait, and the next stays on the beat, at 60
        {58, 2},   {130, 0},  // far behind: the beat starts again, due at 150
        {131, 19},
    };
    for (const Step& s : steps) EXPECT_NEAR(waitedMs(s.now), s.wait, 1e-3) << "at " << s.now << " ms";
    pacer.setRate(0);
    EXPECT_EQ(waitedMs(140), 0) << "unlimited again";
}

}  // namespace
}  // namespace zuvy::frontend
