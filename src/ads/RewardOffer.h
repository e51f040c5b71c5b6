#pragma once

#include "level/RunningLevel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace zuvy {

// What a rewarded advert was asked for, and by whom. A watched advert pays
// its offer once: into the screen that made it while that screen is still
// there, into the profile once it is gone (the player left the level, the
// next level loaded). A second advert for an offer already paid pays nothing.
struct RewardOffer {
    static constexpr int kLevelReward = 20;  // the doubled reward of a level's end
    static constexpr int kMoreCoins = 100;   // the menu's offer of more coins

    // The sequencer of the level (story or challenge) or the menu that asked.
    Handle<Component> asker;
    // The level that asked, which the reward is paid into; empty for the
    // menu, and once that level is gone.
    LevelHandle level;
    int buildIndex = -1;       // the scene it was asked in
    bool levelReward = false;  // asked in a level scene: its reward panel
    bool moreCoins = false;    // the menu's more-coins flag was up when asked
    bool paid = false;
    bool closed = false;  // its advert went off screen

    int amount() const { return (levelReward ? kLevelReward : 0) + (moreCoins ? kMoreCoins : 0); }
};

}  // namespace zuvy
