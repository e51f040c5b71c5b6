/*
 * Ends a story level and handles pause and the way home. showWin and showFail pass their panels to
 * whichever level is running in the active scene, and the win also moves the stored progress when
 * that level is the story's. Pausing works through the clock's time scale, 0 while paused and 1
 * otherwise, so each way out of the pause has to set it back.
 */
#include "story/LevelController.h"

#include "level/RunningLevel.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/audio/SoundService.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "story/ActivityController.h"

namespace zuvy {

void LevelController::onCreate() {
    if (!Instance) Instance = this;
}

// Without a running level the fail panel is skipped. The object hidden is the fill image's parent;
// an image with no parent is still emptied.
void LevelController::showFail() {
    if (RunningLevel* level = RunningLevel::ofActiveScene()) level->showFailed(*LevelFailedPanel);
    // With or without a level running, a loss empties the meter.
    if (SceneObject* bar = FillImage->gameObject().parent()) bar->setActive(false);
    FillImage->setFillAmount(0);
}

// The progress step is handed to showWon as a callback, and without a running level neither the
// panel nor the progress is touched.
void LevelController::showWin() {
    RunningLevel* level = RunningLevel::ofActiveScene();
    if (!level) return;
    level->showWon(*LevelEndPanel, [level] {
        // Only the story moves its progress here: a challenge's own rule
        // belongs to its own level end.
        ActivityController* story = ActivityController::Instance.get();
        if (!story || level != story) return;
        ActivityController& sequencer = *story;
        Store& store = Engine::current().store();
        const int completed = store.getInt("LevelCompleted", 0);
        // With 3 stored, winning level 3 stores 4, while replaying level 2 changes nothing. The
        // profile's own count goes up in the same step to keep pace with the store.
        if (CurrentLevel == completed) {
            // Progress moves only when the furthest unlocked level is won.
            ++sequencer.PlayerPrefs->LevelCompleted;
            store.setInt("LevelCompleted", completed + 1);
        }
        // After level 9 the button on the second child of LevelPassed is greyed out; a missing
        // child or button is passed over.
        if (CurrentLevel == 9) {
            if (SceneObject* second = sequencer.LevelPassed->child(1))
                if (auto* button = second->getComponent<Button>()) button->interactable = false;
        }
    });
}

void LevelController::GotoHome() {
    Engine& engine = Component::engine();
    engine.service<SoundService>().stopEffects();
    playEffect(&AudioClipsSource::GenericButtonClick);
    // Leaving from the pause panel finds the scale at 0, so it goes back to 1 before the menu is
    // requested.
    engine.clock().setTimeScale(1);
    engine.scenes().requestLoad("MainGUi");
}

void LevelController::OnPauseButtonClick() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    ActivityController::Instance->PausePanel->setActive(true);
    engine().clock().setTimeScale(0);
}

void LevelController::OnResumeButtonClick() {
    playEffect(&AudioClipsSource::GenericButtonClick);
    engine().clock().setTimeScale(1);
    ActivityController::Instance->PausePanel->setActive(false);
}

ZUVY_REGISTER(LevelController) {
    cls.staticField("Instance", &LevelController::Instance)
        .field("FillImage", &LevelController::FillImage)
        .field("LevelEndPanel", &LevelController::LevelEndPanel)
        .field("LevelFailedPanel", &LevelController::LevelFailedPanel)
        .field("Controls", &LevelController::Controls)
        .field("BasicControls", &LevelController::BasicControls)
        .staticField("CurrentLevel", &LevelController::CurrentLevel)
        .field("endDelay", &LevelController::endDelay)
        .field("HealthBar", &LevelController::HealthBar)
        .op("EndLevel", &LevelController::EndLevel)
        .op("TurnOffFailPanel", &LevelController::TurnOffFailPanel)
        .op("GotoHome", &LevelController::GotoHome)
        .op("OnPauseButtonClick", &LevelController::OnPauseButtonClick)
        .op("OnResumeButtonClick", &LevelController::OnResumeButtonClick)
        .resetStatics([] {
            LevelController::Instance = nullptr;
            // The same start value as the declaration, so a reset matches a fresh program.
            LevelController::CurrentLevel = 8;
        });
}

}  // namespace zuvy
