/*
 * Checks the table of challenges, numbered from 0 to kLastChallenge, and the choice of which one
 * to offer for a stored number.
 */
#include <gtest/gtest.h>

#include "challenge/ChallengeTable.h"

namespace zuvy::test {
namespace {

TEST(ChallengeTableTest, OnlyTheChaseChallengeIsNotFailedByItsCountdown) {
    for (int c = 0; c <= kLastChallenge; ++c) {
        const auto row = challengeRow(c);
        ASSERT_TRUE(row) << c;
        EXPECT_EQ(row->failsAtTimeOut, c != 3) << c;
        // Challenge 3 is the exception twice over: it has the chaser and survives its time-out.
        EXPECT_EQ(row->chaser, c == 3) << c;
        // Exactly one play camera per challenge.
        EXPECT_EQ(int(row->mainCamera) + int(row->mazeCamera) + int(row->hurdlesCamera), 1) << c;
    }
    EXPECT_FALSE(challengeRow(-1));
    EXPECT_FALSE(challengeRow(5));
}

TEST(ChallengeTableTest, AStoredChallengeNoneHasOffersTheFirst) {
    EXPECT_EQ(offeredChallenge(0), 0);
    EXPECT_EQ(offeredChallenge(4), 4);
    // 4 is still offered as itself, 5 falls back to 0.
    EXPECT_EQ(offeredChallenge(5), 0);
    EXPECT_EQ(offeredChallenge(-3), 0);
}

}  // namespace
}  // namespace zuvy::test
