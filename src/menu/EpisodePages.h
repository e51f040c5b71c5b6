#pragma once

#include <vector>

#include "menu/levelupdation.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace zuvy {

// Makes an episode card open the level pages on that episode's own levels.
// The pages open on the next level to play; when that page is not one of
// the episode's, the episode's page nearest to it is shown instead: its
// first level when the player has not got that far, its last when they are
// past it.
class EpisodePages : public Component {
public:
    Handle<levelupdation> pages;
    // The story level each episode starts with, in episode order; an
    // episode runs up to the next one's first level (the last to level 14).
    std::vector<int> firstLevels;

    // Bound after the menu controller's EpisodeSelected on an episode card.
    void OpenEpisode(int EpNo);
};

}  // namespace zuvy
