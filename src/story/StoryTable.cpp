/*
 * Holds one row of switches per story level, fixed at compile time. Small functions each take or
 * make a row, set their flags and return it, so they can be nested to describe a level in one
 * line. storyRow hands out a copy, or nothing for an index outside the table.
 */
#include "story/StoryTable.h"

#include <array>

namespace zuvy {

namespace {
constexpr StoryRow plain() { return {}; }
constexpr StoryRow withHealth(StoryRow row) {
    row.healthBar = true;
    return row;
}
// A chased level has the meter as well, so chased(plain()) sets two flags.
constexpr StoryRow chased(StoryRow row) {
    row.chaser = true;
    return withHealth(row);
}
// A maze or hurdle level: its own cameras instead of the main one.
constexpr StoryRow cameras(bool main, bool maze, bool hurdles, bool minimap) {
    StoryRow row;
    row.levelCameras = true;
    row.mainCamera = main;
    row.mazeCamera = maze;
    row.hurdlesCamera = hurdles;
    row.minimap = minimap;
    return row;
}
constexpr StoryRow firstLevel() {
    StoryRow row;
    row.firstTutorial = true;
    return row;
}
constexpr StoryRow sad(StoryRow row) {
    row.sadStart = true;
    return row;
}
constexpr StoryRow withoutScenery(StoryRow row) {
    row.hidesEnvironment = true;
    return row;
}

// A row's position is its level index, so inserting one shifts those after it. kLastStoryLevel
// sets the size: too many rows fail to compile, but too few are silently filled up with default
// ones.
constexpr std::array<StoryRow, kLastStoryLevel + 1> kRows{{
    firstLevel(),                                       // 0
    sad(withHealth(plain())),                           // 1
    chased(plain()),                                    // 2
    withHealth(plain()),                                // 3
    plain(),                                            // 4
    plain(),                                            // 5
    withHealth(plain()),                                // 6
    chased(plain()),                                    // 7
    plain(),                                            // 8
    plain(),                                            // 9
    withoutScenery(cameras(false, true, false, true)),  // 10: the maze
    cameras(true, false, false, false),                 // 11
    cameras(false, false, true, false),                 // 12: hurdles
    chased(cameras(false, false, true, true)),          // 13: hurdles with a chaser
    cameras(false, true, false, true),                  // 14: the maze again
}};
}  // namespace

// Both -1 and kLastStoryLevel + 1 give nullopt, so callers test the result before reading a flag.
std::optional<StoryRow> storyRow(int level) {
    if (level < 0 || level > kLastStoryLevel) return std::nullopt;
    return kRows[static_cast<std::size_t>(level)];
}

}  // namespace zuvy
