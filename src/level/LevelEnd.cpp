/*
 * Ends a level in two steps: the controls go away first, and after the delay the mode's own
 * showWin or showFail runs. The delay and the outcome are copied into the sequence, so changing
 * endDelay does not affect a wait already running.
 */
#include "level/LevelEnd.h"

#include "platform/core/SceneObject.h"

namespace zuvy {

void LevelEnd::EndLevel(bool isFailed) { startSequence(EndLevelDelayed(endDelay, isFailed)); }

Sequence LevelEnd::EndLevelDelayed(float delay, bool isFailed) {
    Controls->setActive(false);
    co_await seconds(delay);
    if (isFailed) {
        showFail();
    } else {
        showWin();
    }
}

void LevelEnd::TurnOffFailPanel() { LevelFailedPanel->setActive(false); }

}  // namespace zuvy
