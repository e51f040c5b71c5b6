#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace zuvy {

// The screen a player sees when a scene could not be loaded: what went
// wrong in a line, and a button back to the menu.
class LoadErrorScreen : public Component {
public:
    Handle<Text> detail;  // gets the loader's message (file, line and what)

    void onFirstFrame() override;
    // Bound to the screen's button.
    void BackToMenu();
};

}  // namespace zuvy
