/*
 * Supplies what a daily challenge shows and counts when LevelEnd's wait is over, and handles the
 * pause panel and the return to the menu. The panels are shown through
 * avtivitycontrollergp::Instance, so that sequencer must have had its first frame before a level
 * ends or the pause button is pressed. A win stores its progress between the win sound and the
 * appearance of the panels.
 */
#include "challenge/myLevelController.h"

#include "challenge/avtivitycontrollergp.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/store/Store.h"

namespace zuvy {

void myLevelController::onFirstFrame() { Instance = this; }

void myLevelController::showFail() { avtivitycontrollergp::Instance->showFailed(*LevelFailedPanel); }

void myLevelController::showWin() {
    avtivitycontrollergp::Instance->showWon(*LevelEndPanel, [this] { advanceDueChallenge(); });
}

// Moves "DTC", the number of the challenge that is due, after a win. With "DTC" at 2, winning
// challenge 2 stores 3, while winning challenge 1 again returns early.
void myLevelController::advanceDueChallenge() {
    Store& store = engine().store();
    // Only the challenge that is due moves the progress on; replaying
    // another changes nothing.
    if (CurrentLevel != store.getInt("DTC", 0)) return;
    PlayerPrefsHandler& prefs = *avtivitycontrollergp::Instance->PlayerPrefshand;
    ++prefs.dailyTaskCompleted;
    store.setInt("DTC", store.getInt("DTC", 0) + 1);
    // Winning challenge 4 brings the value to 5, which wraps to 0 together with the profile's
    // count, so the cycle starts over with challenge 0.
    if (store.getInt("DTC", 0) == 5) {
        store.setInt("DTC", 0);
        prefs.dailyTaskCompleted = 0;
    }
}

// Either result sound may still be playing, so both are stopped. The time scale is set so that the
// menu starts at normal speed whatever this scene left behind.
void myLevelController::GotoHome() {
    stopEffect(&AudioClipsSource::LevelSuccessClip);
    stopEffect(&AudioClipsSource::LevelFailedClip);
    playEffect(&AudioClipsSource::GenericButtonClick);
    engine().clock().setTimeScale(1);
    engine().scenes().requestLoad("MainGUi");
}

void myLevelController::OnPauseButtonClick() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    // The clock keeps running: a daily challenge cannot be paused out of
    // its countdown.
    avtivitycontrollergp::Instance->PausePanel->setActive(true);
}

void myLevelController::OnResumeButtonClick() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    // The pause button leaves the time scale alone, so this matters only if something else has
    // changed it.
    engine().clock().setTimeScale(1);
    avtivitycontrollergp::Instance->PausePanel->setActive(false);
}

ZUVY_REGISTER(myLevelController) {
    using M = myLevelController;
    cls.staticField("Instance", &M::Instance)
        .field("LevelEndPanel", &M::LevelEndPanel)
        .field("LevelFailedPanel", &M::LevelFailedPanel)
        .field("Controls", &M::Controls)
        .field("BasicControls", &M::BasicControls)
        .staticField("CurrentLevel", &M::CurrentLevel)
        .field("endDelay", &M::endDelay)
        .op("EndLevel", &M::EndLevel)
        .op("TurnOffFailPanel", &M::TurnOffFailPanel)
        .op("GotoHome", &M::GotoHome)
        .op("OnPauseButtonClick", &M::OnPauseButtonClick)
        .op("OnResumeButtonClick", &M::OnResumeButtonClick)
        .resetStatics([] {
            myLevelController::Instance = nullptr;
            // Back to the starting value of 8, which matches no due challenge, since "DTC" wraps
            // at 5.
            myLevelController::CurrentLevel = 8;
        });
}

}  // namespace zuvy
