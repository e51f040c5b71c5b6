/*
 * Runs the story scene around the record and the table row of LevelController::CurrentLevel.
 * onFirstFrame sets cameras, music, skin and balance and opens the activity panel; the start
 * cut-scene follows, then EnableControllers hands the level to the player, and ActivateEndCutCam
 * takes it back for the win. The row from storyRow says which cameras, meter, chaser and tutorial
 * a level gets, while the record supplies the scene objects. Both are looked up again in each
 * step, so the index must not change in the middle of a level.
 */
#include "story/ActivityController.h"

#include "level/OptionalObject.h"
#include "platform/animation/Animator.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/audio/SoundService.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "profile/StoredSkin.h"
#include "story/LevelController.h"
#include "story/StoryTable.h"

namespace zuvy {

namespace {

// The cameras of the maze and hurdle levels, the minimap, the scenery of the
// maze and each record's chaser and cut-scene rigs exist only where a level
// uses them: one missing is one log line, never the end of the step.
void setOptional(const Handle<SceneObject>& object, bool shown, const char* field) {
    switchOptional(object, shown, std::string("ActivityController.") + field);
}
// Builds the name used in log lines from the current index, for example
// ActivityController.Activities[7].Enemy, so a missing reference can be traced to its record.
std::string recordField(const char* field) {
    return "ActivityController.Activities[" + std::to_string(LevelController::CurrentLevel) + "]." + field;
}

}  // namespace

// The first controller to be created takes Instance. One created while another holds it never
// calls enter(), so it does not become the running level through this path.
void ActivityController::onCreate() {
    if (!Instance) Instance = this;
    if (Instance.get() == this) enter();
}

LevelEnd& ActivityController::levelEnd() { return *levelController; }

int& ActivityController::levelCounter() const { return LevelController::CurrentLevel; }

int ActivityController::lastNumber() const { return kLastStoryLevel; }

// Goes through LevelController::Instance, whereas levelEnd() uses the wired levelController; both
// have to be set for a level to run to its end.
void ActivityController::endLevel(bool isFailed) { LevelController::Instance->EndLevel(isFailed); }

void ActivityController::switchOffRewardButtons() {
    ClaimButton->interactable = false;
    DoubleRewardButton->interactable = false;
}

// With everyCamera false only the main camera goes off, and the maze and hurdle cameras stay as
// they are.
void ActivityController::hidePlayCameras(bool everyCamera) {
    setOptional(PlayerMainCamera, false, "PlayerMainCamera");
    if (!everyCamera) return;
    setOptional(mazecamera, false, "mazecamera");
    setOptional(hurdlescamera, false, "hurdlescamera");
}

// The main camera follows the row on every call. The other two are touched only where the row sets
// levelCameras, so ordinary levels log nothing about cameras they do not have. Level 13, for
// instance, turns main and maze off and hurdles on.
void ActivityController::showLevelCameras(const StoryRow& row) {
    setShown(PlayerMainCamera, row.mainCamera);
    if (!row.levelCameras) return;
    setOptional(mazecamera, row.mazeCamera, "mazecamera");
    setOptional(hurdlescamera, row.hurdlesCamera, "hurdlescamera");
}

void ActivityController::onFirstFrame() {
    // The maze and hurdle levels start on their own cameras; the others
    // keep the scene's until the controls come on.
    if (const auto row = storyRow(LevelController::CurrentLevel); row && row->levelCameras) {
        showLevelCameras(*row);
        if (row->hidesEnvironment) setOptional(environment, false, "environment");
    }
    playMusic(&AudioClipsSource::GamePlayClip);
    // A null skin leaves the texture the body already has.
    if (const CharacterProperties* skin = storedSkin(*PlayerPrefs, *SkinHandler))
        Body->setMainTexture(skin->CharTexture);
    showBalance();
    // Comes last, so the cameras, skin and balance are in place when the panel goes up.
    ActivityPanelActive(ActivityShown::WithPanel);
}

// Compares the balance with the last one written, so the label's text is rebuilt only when the
// number changes. The handles are tested here because showBalance dereferences both without a
// check.
void ActivityController::onFrame() {
    if (PlayerPrefs && DollarText && PlayerPrefs->GetDiamonds() != shownBalance_) showBalance();
}

void ActivityController::showBalance() {
    shownBalance_ = PlayerPrefs->GetDiamonds();
    DollarText->text = std::to_string(shownBalance_);
}

// The Sad flag goes up before the cut-scene is switched on. Only level 1 has sadStart in the
// table; EnableControllers clears the flag again.
void ActivityController::showStartCut() {
    if (const auto row = storyRow(LevelController::CurrentLevel); row && row->sadStart)
        playerAnimator().setBool("Sad", true);
    switchOptional(current().StartCutCam, true, recordField("StartCutCam"));
}

// Ends the start cut-scene and hands over control. current() throws for a number past the list,
// and it does so before Controls and IsGameStarted are set, so such a level never counts as
// started.
void ActivityController::EnableControllers() {
    setShown(SkipButton, false);
    GetReward = false;
    setShown(HomeButton, true);
    setShown(PauseButton, true);
    Activity& activity = current();
    switchOptional(activity.StartCutCam, false, recordField("StartCutCam"));
    // Empty for an index outside the table. Each use below tests it, and such a level still gets
    // its controls, only without the extras.
    const std::optional<StoryRow> row = storyRow(LevelController::CurrentLevel);
    if (row) {
        if (row->sadStart) playerAnimator().setBool("Sad", false);
        showLevelCameras(*row);
        // Set both ways, not just switched on: level 13 shows the minimap and level 12 hides it.
        setOptional(Minimap, row->minimap, "Minimap");
    }
    if (row && row->chaser) {
        // The record's chaser, where it has one: without it the level still
        // gets its meter and controls.
        if (SceneObject* enemy = activity.Enemy.get()) {
            if (Animator* chaser = enemy->getComponent<Animator>()) {
                chaser->setBool("Run", true);
            } else {
                logSkipped(recordField("Enemy") + " has no Animator");
            }
        } else {
            logSkipped(recordField("Enemy") + " is missing");
        }
    }
    // Separate from the chaser, since a level can have the meter alone: 1, 3 and 6 do, while 2, 7
    // and 13 have both.
    if (row && row->healthBar) LevelController::Instance->HealthBar->setActive(true);
    if (row && row->firstTutorial) {
        EnableToutorial(0);
        Toutorial1Active = true;
    }
    levelController->Controls->setActive(true);
    // Set last, once the cameras, chaser, meter and controls are ready, because gameStarted()
    // reports this flag to the rest of the game.
    IsGameStarted = true;
}

// Shows one tutorial at a time by hiding them all first. The number is a 0-based index into
// Toutorials; at() throws for one outside the list, and a negative one turns into a huge index and
// throws too. By then the others are already hidden.
void ActivityController::EnableToutorial(int toutorialNumber) {
    for (auto& t : Toutorials) t->setActive(false);
    Toutorials.at(static_cast<std::size_t>(toutorialNumber))->setActive(true);
}

void ActivityController::DisableToutorial(int toutorialNumber) {
    Toutorials.at(static_cast<std::size_t>(toutorialNumber))->setActive(false);
}

// Clears the play view and brings up the win cut-scene. What is cleared depends on the index:
// level 3 passes both range tests, level 7 only the first, and level 12 neither, so its activity
// object and cameras stay as they were. The steps after the tests run for every level.
void ActivityController::ActivateEndCutCam() {
    const int level = LevelController::CurrentLevel;
    stopMusic(&AudioClipsSource::GamePlayClip);
    playEffect(&AudioClipsSource::Wohoo);
    if (level >= 0 && level <= 9) {
        setShown(PlayerMainCamera, false);
        // Levels from 10 up keep their activity object on during the win cut-scene.
        current().ActivityObject->setActive(false);
    }
    if (level >= 0 && level <= 4) {
        setShown(PlayerMainCamera, false);
        setOptional(mazecamera, false, "mazecamera");
        setOptional(hurdlescamera, false, "hurdlescamera");
        setOptional(Minimap, false, "Minimap");
    }
    levelController->Controls->setActive(false);
    setShown(CameraBrain, true);
    switchOptional(current().WinCutCam, true, recordField("WinCutCam"));
    // The win clip's animation event is what leads on to the end of the level, through
    // Character::EnableEndLevel.
    playerAnimator().setBool("Win", true);
}

// The strings are the names the fields are known by outside the code, so renaming a member must
// leave its string alone or change the data with it.
ZUVY_REGISTER(Activity) {
    cls.field("ActivityObject", &Activity::ActivityObject)
        .field("ActivityDescription", &Activity::ActivityDescription)
        .field("ActivityPosition", &Activity::ActivityPosition)
        .field("Enemy", &Activity::Enemy)
        .field("StartCutCam", &Activity::StartCutCam)
        .field("WinCutCam", &Activity::WinCutCam)
        .field("LoseCutCam", &Activity::LoseCutCam);
}

ZUVY_REGISTER(ActivityController) {
    using A = ActivityController;
    // The shared LevelSequencer members are listed here under this class, so a field or op added
    // to the base needs its own entry here to be reachable by name.
    cls.staticField("Instance", &A::Instance)
        .field("Activities", &A::Activities)
        .field("levelController", &A::levelController)
        .field("ActivityPanel", &A::ActivityPanel)
        .field("ActivityInfo", &A::ActivityInfo)
        .field("ActivityLevelText", &A::ActivityLevelText)
        .field("DollarText", &A::DollarText)
        .field("Player", &A::Player)
        .field("Body", &A::Body)
        .field("PlayerPrefs", &A::PlayerPrefs)
        .field("SkinHandler", &A::SkinHandler)
        .field("PlayerMainCamera", &A::PlayerMainCamera)
        .field("mazecamera", &A::mazecamera)
        .field("hurdlescamera", &A::hurdlescamera)
        .field("CameraBrain", &A::CameraBrain)
        .field("PausePanel", &A::PausePanel)
        .field("IsGameStarted", &A::IsGameStarted)
        .field("IsDie", &A::IsDie)
        .field("GetReward", &A::GetReward)
        .field("doubleRewardPressed", &A::doubleRewardPressed)
        .field("LevelPassed", &A::LevelPassed)
        .field("RewardPanel", &A::RewardPanel)
        .field("ClaimButton", &A::ClaimButton)
        .field("DoubleRewardButton", &A::DoubleRewardButton)
        .field("PauseButton", &A::PauseButton)
        .field("SkipButton", &A::SkipButton)
        .field("HomeButton", &A::HomeButton)
        .field("Toutorials", &A::Toutorials)
        .field("Minimap", &A::Minimap)
        .field("environment", &A::environment)
        .field("Toutorial1Active", &A::Toutorial1Active)
        .field("Toutorial2Active", &A::Toutorial2Active)
        .field("Toutorial3Active", &A::Toutorial3Active)
        .op("StartActivity", &A::StartActivity)
        .op("ActivateStartCutCam", &A::ActivateStartCutCam)
        .op("EnableControllers", &A::EnableControllers)
        .op("EnableToutorial", &A::EnableToutorial)
        .op("DisableToutorial", &A::DisableToutorial)
        .op("ActivateEndCutCam", &A::ActivateEndCutCam)
        .op("AddDollarReward", &A::AddDollarReward)
        .op("OnDoubleRewardClick", &A::OnDoubleRewardClick)
        .op("InvokeChangePanel", &A::InvokeChangePanel)
        .op("ChangeRewardPanelToLevelWinPanel", &A::ChangeRewardPanelToLevelWinPanel)
        .op("NextLevel", &A::NextLevel)
        .op("TryAgain", &A::TryAgain)
        .resetStatics([] { ActivityController::Instance = nullptr; });
}

}  // namespace zuvy
