#pragma once

#include "platform/core/Component.h"

namespace zuvy {

// Clears the reminders whenever the player is in the game, and, where the
// challenge menu asks for it, posts a nudge the moment the player leaves.
class notificationTest : public Component {
public:
    void onFirstFrame() override;
    void onFocusChanged(bool focus) override;
};

}  // namespace zuvy
