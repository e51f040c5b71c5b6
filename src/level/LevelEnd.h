#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/time/Sequence.h"

namespace zuvy {

// What the story's and the challenge's level ends share: the win and fail
// panels, the two control groups and the wait between the last move and the
// panel. Each mode says what its win and its loss show and count.
class LevelEnd : public Component {
public:
    Handle<SceneObject> LevelEndPanel;
    Handle<SceneObject> LevelFailedPanel;
    Handle<SceneObject> Controls;
    Handle<SceneObject> BasicControls;
    float endDelay = 1;

    void EndLevel(bool isFailed);
    void TurnOffFailPanel();

    // Hides the controls, waits `delay` seconds of game time, then shows the
    // win or fail panel of the mode.
    Sequence EndLevelDelayed(float delay, bool isFailed);

protected:
    virtual void showWin() = 0;
    virtual void showFail() = 0;
};

}  // namespace zuvy
