/*
 * Looks up three easing curves by name, then checks each one's exact values at both ends and
 * samples it to see whether it rises above 1.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tween/Ease.h"

namespace zuvy::test {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroEndsExactlyAtOneAndOvershootsAsNamed) {
    struct Case {
        const char* name;
        Ease ease;
        bool overshoots;
    };
    for (const Case c : {Case{"linear", Ease::Linear, false}, Case{"elasticOut", Ease::ElasticOut, true},
                         Case{"backOut", Ease::BackOut, true}}) {
        ASSERT_EQ(easeNamed(c.name), c.ease);
        EXPECT_EQ(applyEase(c.ease, 0.0f), 0.0f) << c.name;
        EXPECT_EQ(applyEase(c.ease, 1.0f), 1.0f) << c.name;
        float peak = 0;
        for (int i = 0; i <= 100; ++i) peak = std::max(peak, applyEase(c.ease, static_cast<float>(i) / 100));
        // Linear peaks at exactly 1 when i is 100, so the strict comparison keeps it out of the
        // overshooting curves.
        EXPECT_EQ(peak > 1.0f, c.overshoots) << c.name;
    }
    EXPECT_EQ(easeNamed("easeOutElastic"), std::nullopt);
}

}  // namespace
}  // namespace zuvy::test
