#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/PlayerPrefsHandler.h"
#include "profile/TextureHandler.h"
#include "story/Activity.h"

namespace zuvy {

class Animator;
class LevelController;

// The story scene's sequencer: the activity of the current level, its panel,
// cut-scenes, cameras, controls and tutorials, and the reward.
class ActivityController : public Component {
public:
    static inline Handle<ActivityController> Instance;

    std::vector<Activity> Activities;
    Handle<LevelController> levelController;
    Handle<SceneObject> ActivityPanel;
    Handle<Text> ActivityInfo;
    Handle<Text> ActivityLevelText;
    Handle<Text> DollarText;
    Handle<Transform> Player;
    Handle<SkinnedMeshRenderer> Body;
    Handle<PlayerPrefsHandler> PlayerPrefs;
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
    std::vector<Handle<SceneObject>> Toutorials;
    Handle<SceneObject> Minimap;
    Handle<SceneObject> environment;
    bool Toutorial1Active = false;
    bool Toutorial2Active = false;
    bool Toutorial3Active = false;

    void onCreate() override;
    void onFirstFrame() override;
    // The balance label follows the balance: a claim or an advert's pay
    // shows at once, while the level is still up.
    void onFrame() override;

    void StartActivity();
    void ActivateStartCutCam();
    void EnableControllers();
    void EnableToutorial(int toutorialNumber);
    void DisableToutorial(int toutorialNumber);
    void ActivateEndCutCam();
    void AddDollarReward(int reward);
    void OnDoubleRewardClick();
    void InvokeChangePanel();
    void ChangeRewardPanelToLevelWinPanel();
    void NextLevel();
    void TryAgain();

private:
    void ActivityPanelActive();
    Activity& current();
    Animator& playerAnimator();
    void showBalance();
    int shownBalance_ = -1;
};

}  // namespace zuvy
