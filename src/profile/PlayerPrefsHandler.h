#pragma once

#include <string>

#include "platform/core/DataAsset.h"

namespace zuvy {

// The player profile: the key names of the currency and the skins, and the
// arithmetic on the balance. One instance for the whole run; its fields live
// in memory only and start each run at their configured values.
class PlayerPrefsHandler : public DataAsset {
public:
    std::string SelectedChar = "SelChar";
    std::string Diamonds = "Diamonds";
    // The unlock operations spell the prefix "Text" themselves; kept for the data.
    std::string Texture = "Text";
    int LevelCompleted = 0;
    int dailyTaskCompleted = 0;
    int CurrentAmount = 10;

    void SaveSelectedCharacter(int ind);
    int LoadSelectedCharacter();
    void SaveUnlocked(int ind);
    bool Unlocked(int ind);
    void AddDiamonds(int amount);
    bool RemoveDiamonds(int amount);
    int GetDiamonds();
};

}  // namespace zuvy
