#pragma once

#include <optional>

namespace zuvy {

// What depends on the story level: which play cameras and minimap it shows
// once the controls are on, whether a chaser runs at her, whether the
// health bar shows, and the level's own touches (the first tutorial, the
// sad start).
struct StoryRow {
    bool mainCamera = true;
    // The maze and hurdle levels switch their own cameras; the others leave
    // them as the scene has them.
    bool levelCameras = false;
    bool mazeCamera = false;
    bool hurdlesCamera = false;
    bool minimap = true;
    // The scenery is hidden from the scene's start (the maze brings its own).
    bool hidesEnvironment = false;
    bool chaser = false;
    bool healthBar = false;
    bool firstTutorial = false;
    // She starts sad and cheers up once the controls are on.
    bool sadStart = false;
};

constexpr int kLastStoryLevel = 14;

// The row of level `level` (0-based), or none outside 0 to 14.
std::optional<StoryRow> storyRow(int level);

}  // namespace zuvy
