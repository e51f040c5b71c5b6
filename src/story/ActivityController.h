#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "profile/PlayerPrefsHandler.h"
#include "sequencer/LevelSequencer.h"

namespace zuvy {

class LevelController;
struct StoryRow;

// The story scene's sequencer: the activity of the current level, its panel,
// cut-scenes, cameras, controls and tutorials, and the reward.
class ActivityController : public LevelSequencer {
public:
    static inline Handle<ActivityController> Instance;

    Handle<LevelController> levelController;
    Handle<PlayerPrefsHandler> PlayerPrefs;
    std::vector<Handle<SceneObject>> Toutorials;
    Handle<SceneObject> environment;
    bool Toutorial1Active = false;
    bool Toutorial2Active = false;
    bool Toutorial3Active = false;

    void onCreate() override;
    void onFirstFrame() override;
    // The balance label follows the balance: a claim or an advert's pay
    // shows at once, while the level is still up.
    void onFrame() override;

    void EnableControllers();
    void EnableToutorial(int toutorialNumber);
    void DisableToutorial(int toutorialNumber);
    void ActivateEndCutCam();

    LevelMode mode() const override { return LevelMode::Story; }
    const char* sequencerName() const override { return "ActivityController"; }
    Handle<PlayerPrefsHandler>& profile() override { return PlayerPrefs; }
    void endLevel(bool isFailed) override;
    void enableControllers() override { EnableControllers(); }
    void activateEndCutCam() override { ActivateEndCutCam(); }

private:
    LevelEnd& levelEnd() override;
    int& levelCounter() const override;
    int lastNumber() const override;
    const char* sceneName() const override { return "qwerty"; }
    const char* numberNoun() const override { return "level index"; }
    void showStartCut() override;
    void switchOffRewardButtons() override;
    void hidePlayCameras(bool everyCamera) override;
    void showBalance();
    void showLevelCameras(const StoryRow& row);
    int shownBalance_ = -1;
};

}  // namespace zuvy
