/*
 * Takes a level from its opening panel to the next scene load, leaving the mode's own parts to
 * virtual calls. ActivityPanelActive places the player and puts the panel up with the controls
 * off, StartActivity swaps the panel for the start cut-scene, and NextLevel and TryAgain end in a
 * scene request. The steps find their record through levelCounter(), which returns a reference, so
 * NextLevel changes the mode's own number.
 */
#include "sequencer/LevelSequencer.h"

#include <stdexcept>
#include <string>

#include "ads/GoogleAdMobController.h"
#include "level/OptionalObject.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace zuvy {

SceneObject& LevelSequencer::controls() { return *levelEnd().Controls; }

// Gives null for a number below 0 or past the list: with 15 records, 14 is found and 15 is not.
// Steps that cannot go on without a record use current(), which throws instead.
Activity* LevelSequencer::currentRecord() {
    const int number = levelCounter();
    return number >= 0 && number < static_cast<int>(Activities.size()) ? &Activities[static_cast<std::size_t>(number)]
                                                                       : nullptr;
}

Activity& LevelSequencer::current() {
    if (Activity* record = currentRecord()) return *record;
    throw std::out_of_range(std::string("no activity for ") + numberNoun() + " " + std::to_string(levelCounter()) +
                            " (the list has " + std::to_string(Activities.size()) + ")");
}

void LevelSequencer::ActivityPanelActive(ActivityShown when) {
    Activity& activity = current();
    if (when == ActivityShown::BeforePlacing) activity.ActivityObject->setActive(true);
    engine().clock().setTimeScale(1);
    Player->setRotation(activity.ActivityPosition->rotation());
    Player->setPosition(activity.ActivityPosition->position());
    LevelEnd& end = levelEnd();
    end.BasicControls->setActive(true);
    ActivityPanel->setActive(true);
    end.LevelEndPanel->setActive(false);
    if (when == ActivityShown::WithPanel) {
        logLine(std::to_string(levelCounter()));
        activity.ActivityObject->setActive(true);
    }
    ActivityInfo->text = activity.ActivityDescription;
    // The number is added to the text the label already holds, so this counts on running once per
    // scene load. The index is 0-based: 8 shows as 9.
    ActivityLevelText->text = ActivityLevelText->text + " " + std::to_string(levelCounter() + 1);
    end.Controls->setActive(false);
}

void LevelSequencer::StartActivity() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    setShown(PlayerMainCamera, false);
    setShown(ActivityPanel, false);
    current().ActivityObject->setActive(true);
    ActivateStartCutCam();
}

void LevelSequencer::ActivateStartCutCam() {
    showStartCut();
    setShown(SkipButton, true);
}

void LevelSequencer::AddDollarReward(int reward) { claimReward(reward); }

void LevelSequencer::OnDoubleRewardClick() {
    doubleRewardPressed = true;
    stopEffect(&AudioClipsSource::YayySound);
    // The ad controller lives in its own object that survives scene loads;
    // without one there is simply no advert to show.
    if (GoogleAdMobController* ads = GoogleAdMobController::Instance.get()) {
        ads->ShowRewardedAd();
    } else {
        logLine("No ad controller: the rewarded advert cannot be shown");
    }
}

// The name must stay equal to the op that ActivityController registers for this method.
void LevelSequencer::InvokeChangePanel() { callLater("ChangeRewardPanelToLevelWinPanel", 6.0f); }

void LevelSequencer::ChangeRewardPanelToLevelWinPanel() { showLevelWinPanel(); }

void LevelSequencer::NextLevel() {
    stopEffect(&AudioClipsSource::LevelSuccessClip);
    playEffect(&AudioClipsSource::GenericButtonClick);
    // Needs the old number, so it comes before the increment.
    current().ActivityObject->setActive(false);
    int& number = levelCounter();
    ++number;
    // Past the last one there is nothing to load in the mode's scene: back
    // to the menu.
    if (number <= lastNumber()) {
        engine().scenes().requestLoad(sceneName());
    } else {
        // With a last number of 14, winning 14 makes it 15; it goes back to 14 so that the counter
        // still names a record.
        number = lastNumber();
        engine().scenes().requestLoad("MainGUi");
    }
}

void LevelSequencer::TryAgain() {
    stopEffect(&AudioClipsSource::LevelFailedClip);
    playEffect(&AudioClipsSource::GenericButtonClick);
    engine().scenes().requestLoad(sceneName());
}

}  // namespace zuvy
