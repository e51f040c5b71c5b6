/*
 * Stops the clock when focus is lost, by way of the pause button if it can be pressed, and
 * otherwise by keeping the old time scale to put back on return.
 */
#include "story/FocusPause.h"

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/ui/UiEvents.h"

namespace zuvy {

void FocusPause::onFocusChanged(bool focused) {
    Clock& clock = engine().clock();
    if (focused) {
        if (holding_) clock.setTimeScale(heldScale_);
        holding_ = false;
        return;
    }
    // A second loss before focus returns must stop here, or heldScale_ would be overwritten with
    // 0.
    if (holding_) return;
    SceneObject* panel = pausePanel.get();
    if (!(panel && panel->activeInHierarchy())) {
        Button* pause = pauseButton.get();
        if (!(pause && UiEvents::press(*pause))) {
            holding_ = true;
            heldScale_ = clock.timeScale();
        }
    }
    // The challenge's own pause keeps the clock going; away, it must not.
    clock.setTimeScale(0);
}

ZUVY_REGISTER(FocusPause) {
    cls.base<Component>().field("pauseButton", &FocusPause::pauseButton).field("pausePanel", &FocusPause::pausePanel);
}

}  // namespace zuvy
