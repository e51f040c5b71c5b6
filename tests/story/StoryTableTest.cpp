/*
 * Walks the story table from level 0 to kLastStoryLevel and checks rules that must hold across its
 * rows, so an edited row that breaks one is reported by level number.
 */
#include <gtest/gtest.h>

#include "story/StoryTable.h"

namespace zuvy::test {
namespace {

TEST(StoryTableTest, EveryLevelPlaysOnOneCameraAndEveryChaseShowsTheHealthBar) {
    int chases = 0;
    for (int level = 0; level <= kLastStoryLevel; ++level) {
        const auto row = storyRow(level);
        // Stops the test before an empty row is dereferenced.
        ASSERT_TRUE(row) << level;
        if (row->levelCameras) {
            // Each flag counts as 0 or 1, so a sum of 1 rules out both no camera and two.
            EXPECT_EQ(int(row->mainCamera) + int(row->mazeCamera) + int(row->hurdlesCamera), 1) << level;
        } else {
            EXPECT_TRUE(row->mainCamera) << level;
            EXPECT_TRUE(row->minimap) << level;
        }
        if (row->chaser) {
            ++chases;
            EXPECT_TRUE(row->healthBar) << level;
        }
        EXPECT_EQ(row->firstTutorial, level == 0) << level;
    }
    EXPECT_EQ(chases, 3);
    EXPECT_FALSE(storyRow(-1));
    EXPECT_FALSE(storyRow(kLastStoryLevel + 1));
}

}  // namespace
}  // namespace zuvy::test
