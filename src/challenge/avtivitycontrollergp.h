#pragma once

#include "platform/core/Handle.h"
#include "platform/ui/Text.h"
#include "profile/PlayerPrefsHandler.h"
#include "sequencer/LevelSequencer.h"

namespace zuvy {

class myLevelController;

// The daily-challenge scene's sequencer: the activity of the challenge being
// played, its panel and cut-scenes, the cameras and controls of that
// challenge, the countdown, the win with its persisted counters, and the
// reward.
class avtivitycontrollergp : public LevelSequencer {
public:
    static inline Handle<avtivitycontrollergp> Instance;

    Handle<myLevelController> mlc;
    Handle<PlayerPrefsHandler> PlayerPrefshand;
    Handle<SceneObject> timer;
    Handle<Text> TimerText;
    // Seconds left; goes on below zero once the time is up.
    float MyTimer = 0;

    void onFirstFrame() override;
    void onFrame() override;

    void EnableControllers();
    void ActivateEndCutCam();

    LevelMode mode() const override { return LevelMode::Challenge; }
    const char* sequencerName() const override { return "avtivitycontrollergp"; }
    Handle<PlayerPrefsHandler>& profile() override { return PlayerPrefshand; }
    std::optional<float> secondsLeft() const override { return MyTimer; }
    void endLevel(bool isFailed) override;
    void enableControllers() override { EnableControllers(); }
    void activateEndCutCam() override { ActivateEndCutCam(); }

private:
    LevelEnd& levelEnd() override;
    int& levelCounter() const override;
    int lastNumber() const override;
    const char* sceneName() const override { return "gp"; }
    const char* numberNoun() const override { return "challenge"; }
    void showStartCut() override;
    void switchOffRewardButtons() override;
    void hidePlayCameras(bool everyCamera) override;
    void advanceChallengeCounters();

    // The countdown may no longer fail the challenge (it did, or the goal
    // was reached).
    bool doneonce = false;
    // The win of this challenge has been asked for.
    bool winRequested_ = false;
};

}  // namespace zuvy
