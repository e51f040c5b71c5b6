#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/PlayerPrefsHandler.h"
#include "profile/TextureHandler.h"
#include "level/Activity.h"
#include "level/RunningLevel.h"

namespace zuvy {

class Animator;
class myLevelController;

// The daily-challenge scene's sequencer: the activity of the challenge being
// played, its panel and cut-scenes, the cameras and controls of that
// challenge, the countdown, the win with its persisted counters, and the
// reward.
class avtivitycontrollergp : public Component, public RunningLevel {
public:
    static inline Handle<avtivitycontrollergp> Instance;

    std::vector<Activity> Activities;
    Handle<myLevelController> mlc;
    Handle<SceneObject> ActivityPanel;
    Handle<Text> ActivityInfo;
    Handle<Text> ActivityLevelText;
    Handle<Text> DollarText;
    Handle<Transform> Player;
    Handle<SkinnedMeshRenderer> Body;
    Handle<PlayerPrefsHandler> PlayerPrefshand;
    Handle<TextureHandler> SkinHandler;
    Handle<SceneObject> PlayerMainCamera;
    Handle<SceneObject> mazecamera;
    Handle<SceneObject> hurdlescamera;
    Handle<SceneObject> CameraBrain;
    Handle<SceneObject> PausePanel;
    bool IsGameStarted = false;
    bool IsDie = false;
    bool GetReward = false;
    bool doubleRewardPressed = false;
    Handle<SceneObject> LevelPassed;
    Handle<SceneObject> RewardPanel;
    Handle<Button> ClaimButton;
    Handle<Button> DoubleRewardButton;
    Handle<Button> PauseButton;
    Handle<Button> SkipButton;
    Handle<Button> HomeButton;
    Handle<SceneObject> Minimap;
    Handle<SceneObject> timer;
    Handle<Text> TimerText;
    // Seconds left; goes on below zero once the time is up.
    float MyTimer = 0;

    void onFirstFrame() override;
    void onFrame() override;

    void StartActivity();
    void ActivateStartCutCam();
    void EnableControllers();
    void ActivateEndCutCam();
    void AddDollarReward(int reward);
    void OnDoubleRewardClick();
    void InvokeChangePanel();
    void ChangeRewardPanelToLevelWinPanel();
    void NextLevel();
    void TryAgain();

    // The running level, as the level end, the player, the chase and the
    // adverts see it.
    Component& sequencer() override { return *this; }
    LevelMode mode() const override { return LevelMode::Challenge; }
    const char* sequencerName() const override { return "avtivitycontrollergp"; }
    Handle<Button>& pauseButton() override { return PauseButton; }
    Handle<SceneObject>& pausePanel() override { return PausePanel; }
    Handle<SceneObject>& rewardPanel() override { return RewardPanel; }
    Handle<Button>& doubleRewardButton() override { return DoubleRewardButton; }
    Handle<SceneObject>& levelPassed() override { return LevelPassed; }
    Handle<PlayerPrefsHandler>& profile() override { return PlayerPrefshand; }
    SceneObject& controls() override;
    Handle<SceneObject>& cameraBrain() override { return CameraBrain; }
    Handle<Transform>& player() override { return Player; }
    bool& isDie() override { return IsDie; }
    bool gameStarted() const override { return IsGameStarted; }
    Activity* currentRecord() override;
    int currentNumber() const override;
    std::optional<float> secondsLeft() const override { return MyTimer; }
    void endLevel(bool isFailed) override;
    void enableControllers() override { EnableControllers(); }
    void activateEndCutCam() override { ActivateEndCutCam(); }
    void invokeChangePanel() override { InvokeChangePanel(); }

private:
    void switchOffRewardButtons() override;
    void hidePlayCameras(bool everyCamera) override;
    void ActivityPanelActive();
    Activity& current();
    Animator& playerAnimator();
    void advanceChallengeCounters();

    // The countdown may no longer fail the challenge (it did, or the goal
    // was reached).
    bool doneonce = false;
    // The win of this challenge has been asked for.
    bool winRequested_ = false;
};

}  // namespace zuvy
