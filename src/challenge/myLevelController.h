#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/time/Sequence.h"

namespace zuvy {

// The daily-challenge scene's level end: the win and fail screens after a
// short wait, the "DTC" progress, pause and the way home. Owns the number
// of the challenge being played.
class myLevelController : public Component {
public:
    static inline Handle<myLevelController> Instance;
    Handle<SceneObject> LevelEndPanel;
    Handle<SceneObject> LevelFailedPanel;
    Handle<SceneObject> Controls;
    Handle<SceneObject> BasicControls;
    // The challenge number, 0 to 4 in play; 8 when the program starts.
    static inline int CurrentLevel = 8;
    float endDelay = 1;

    void onFirstFrame() override;

    void EndLevel(bool isFailed);
    void TurnOffFailPanel();
    void GotoHome();
    void OnPauseButtonClick();
    void OnResumeButtonClick();

    // Hides the controls, waits `delay` seconds of game time, then shows the
    // win or the fail screen.
    Sequence EndLevelDelayed(float delay, bool isFailed);

private:
    void showWin();
    void showFail();
    void advanceDueChallenge();
};

}  // namespace zuvy
