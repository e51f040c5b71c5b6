/*
 * Checks the random source by its results: that draws respect and fill their range, that
 * restarting repeats the sequence, and that points in a sphere are spread by volume. The spread
 * checks take thousands of draws, so their tolerances lie far outside ordinary scatter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/random/Random.h"

namespace zuvy::test {
namespace {

TEST(RandomTest, RangeStaysWithinBothBoundsWhicheverWayRoundTheyCome) {
    Random random;
    const std::pair<float, float> cases[] = {{0.5f, 5}, {5, 0.5f}, {-2, 2}, {3, 3}};
    for (auto [a, b] : cases) {
        const float lo = std::min(a, b), hi = std::max(a, b);
        // Both start at the opposite end, so the first draw already replaces them.
        float least = hi, most = lo;
        for (int i = 0; i < 2000; ++i) {
            const float v = random.range(a, b);
            ASSERT_GE(v, lo) << a << ".." << b;
            ASSERT_LE(v, hi) << a << ".." << b;
            least = std::min(least, v);
            most = std::max(most, v);
        }
        // Spread over the range, not stuck at one end.
        EXPECT_LT(least, lo + (hi - lo) * 0.05f + 1e-6f);
        // The tiny extra margin is for the range 3 to 3, where a strict comparison of equal values
        // would fail.
        EXPECT_GT(most, hi - (hi - lo) * 0.05f - 1e-6f);
    }
}

TEST(RandomTest, AProgramStartDrawsTheSameNumbersAgain) {
    Random random;
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(random.range(0, 1));
    // One more draw than was recorded, so restart has to return to the beginning from a different
    // position.
    random.range(0, 1);
    random.restart();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(random.range(0, 1), first[static_cast<std::size_t>(i)]);
}

TEST(RandomTest, PointsInsideTheUnitSphereFillItEvenly) {
    Random random;
    Vec3 sum(0);
    int outerHalf = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const Vec3 p = random.insideUnitSphere();
        ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
        sum += p;
        // 7/8 of a ball's volume lies beyond half its radius.
        if (glm::length(p) > 0.5f) ++outerHalf;
    }
    // Evenly spread points cancel out, so their average lies near the centre.
    EXPECT_LT(glm::length(sum / static_cast<float>(kDraws)), 0.05f);
    EXPECT_NEAR(static_cast<double>(outerHalf) / kDraws, 0.875, 0.03);
}

}  // namespace
}  // namespace zuvy::test
