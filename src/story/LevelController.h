#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Image.h"

namespace zuvy {

// The story scene's level end: the meter, the win and fail panels, the two
// control groups, pause and the way home. Owns the story level index.
class LevelController : public Component {
public:
    static inline Handle<LevelController> Instance;
    Handle<Image> FillImage;
    Handle<SceneObject> LevelEndPanel;
    Handle<SceneObject> LevelFailedPanel;
    Handle<SceneObject> Controls;
    Handle<SceneObject> BasicControls;
    // The story level index, 0-based; 8 when the program starts.
    static inline int CurrentLevel = 8;
    float endDelay = 1;
    Handle<SceneObject> HealthBar;

    void onCreate() override;

    void EndLevel(bool isFailed);
    void TurnOffFailPanel();
    void GotoHome();
    void OnPauseButtonClick();
    void OnResumeButtonClick();

    // Hides the controls, waits `delay` seconds of game time, then shows the
    // win or fail panel of the running mode.
    Sequence EndLevelDelayed(float delay, bool isFailed);

private:
    void showWin();
    void showFail();
};

}  // namespace zuvy
