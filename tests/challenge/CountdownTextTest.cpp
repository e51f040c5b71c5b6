/*
 * Checks the minutes:seconds text that countdownText makes from a float, including negative, huge
 * and non-finite input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "challenge/CountdownText.h"

namespace zuvy::test {
namespace {

TEST(CountdownTextTest, WholeSecondsTruncatedTowardZeroWithTheirOwnSigns) {
    struct Case {
        float seconds;
        const char* text;
    };
    // For -61.5 the fraction is dropped to give -61, which splits into -1 minute and -1 second,
    // hence "-1:-01".
    const Case cases[] = {
        {120.0f, "2:00"},  {119.98f, "1:59"},  {60.0f, "1:00"},    {59.99f, "0:59"}, {9.5f, "0:09"},
        {0.4f, "0:00"},    {0.0f, "0:00"},     {-0.4f, "0:00"},    {-1.2f, "0:-01"}, {-59.9f, "0:-59"},
        {-60.0f, "-1:00"}, {-61.5f, "-1:-01"}, {3600.5f, "60:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(countdownText(c.seconds), c.text) << c.seconds;
}

TEST(CountdownTextTest, ACountdownLeftRunningForeverStillReadsSanely) {
    EXPECT_EQ(countdownText(std::numeric_limits<float>::quiet_NaN()), "0:00");
    // Infinity is held at the lowest 32-bit integer: -2147483648 is -35791394 minutes and -8
    // seconds.
    EXPECT_EQ(countdownText(-std::numeric_limits<float>::infinity()), "-35791394:-08");
    EXPECT_EQ(countdownText(std::numeric_limits<float>::max()), "35791394:07");
}

}  // namespace
}  // namespace zuvy::test
