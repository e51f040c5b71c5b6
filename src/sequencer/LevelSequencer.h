#pragma once

#include <vector>

#include "level/Activity.h"
#include "level/LevelEnd.h"
#include "level/RunningLevel.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/TextureHandler.h"

namespace zuvy {

// What the story's and the challenge's sequencers share: the references
// both scenes wire (each mode registers them under its own class), the
// activity's panel and start, the reward panel's buttons, moving on and
// trying again. Each mode names its level end, its counter and scene, its
// profile reference and what its cut-scenes and controls do.
class LevelSequencer : public Component, public RunningLevel {
public:
    std::vector<Activity> Activities;
    Handle<SceneObject> ActivityPanel;
    Handle<Text> ActivityInfo;
    Handle<Text> ActivityLevelText;
    Handle<Text> DollarText;
    Handle<Transform> Player;
    Handle<SkinnedMeshRenderer> Body;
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

    void StartActivity();
    void ActivateStartCutCam();
    void AddDollarReward(int reward);
    void OnDoubleRewardClick();
    void InvokeChangePanel();
    void ChangeRewardPanelToLevelWinPanel();
    // The next level (or challenge) of the mode; past its last, the menu.
    void NextLevel();
    void TryAgain();

    // The running level, as the level end, the player, the chase and the
    // adverts see it.
    Component& sequencer() override { return *this; }
    Handle<Button>& pauseButton() override { return PauseButton; }
    Handle<SceneObject>& pausePanel() override { return PausePanel; }
    Handle<SceneObject>& rewardPanel() override { return RewardPanel; }
    Handle<Button>& doubleRewardButton() override { return DoubleRewardButton; }
    Handle<SceneObject>& levelPassed() override { return LevelPassed; }
    SceneObject& controls() override;
    Handle<SceneObject>& cameraBrain() override { return CameraBrain; }
    Handle<Transform>& player() override { return Player; }
    bool& isDie() override { return IsDie; }
    bool gameStarted() const override { return IsGameStarted; }
    Activity* currentRecord() override;
    int currentNumber() const override { return levelCounter(); }
    void invokeChangePanel() override { InvokeChangePanel(); }

protected:
    // The mode's own level end (its `levelController` or `mlc` reference).
    virtual LevelEnd& levelEnd() = 0;
    // The mode's level (or challenge) number, which its level end owns.
    virtual int& levelCounter() const = 0;
    virtual int lastNumber() const = 0;
    // The scene that plays the mode.
    virtual const char* sceneName() const = 0;
    // "level index" or "challenge", for the error of a number past the list.
    virtual const char* numberNoun() const = 0;
    // Brings the current record's start cut-scene up, as the mode does.
    virtual void showStartCut() = 0;

    // The record of the current number; out_of_range past the list.
    Activity& current();

    // The two modes bring the activity's object up at different points: the
    // challenge before she is placed, the story with the panel (logging the
    // level it opens).
    enum class ActivityShown { BeforePlacing, WithPanel };
    // The activity's panel over the level, before the player starts it.
    void ActivityPanelActive(ActivityShown when);
};

}  // namespace zuvy
