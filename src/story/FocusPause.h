#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace zuvy {

// Leaving the game (another window, a call, the phone's home button) in the
// middle of a level or a challenge pauses it on its pause panel, the way
// the pause button does, with the game clock stopped, so the countdown of a
// challenge stands still too. Coming back finds the game paused: only the
// resume button goes on. Where there is nothing to pause from (the opening
// panel, a cut-scene, the end panels) the clock only stands still while the
// game is away, and goes on when it is back. The sound is silenced out of
// focus by the sound service itself, in every scene.
class FocusPause : public Component {
public:
    Handle<Button> pauseButton;
    Handle<SceneObject> pausePanel;

    void onFocusChanged(bool focused) override;

private:
    bool holding_ = false;  // the clock was stopped here with no panel to resume from
    float heldScale_ = 1;
};

}  // namespace zuvy
