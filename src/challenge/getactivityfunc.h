#pragma once

#include "platform/core/Component.h"

namespace zuvy {

// Enables the player's controls five seconds after it first runs, in
// whichever level mode the active scene is.
class getactivityfunc : public Component {
public:
    void onFirstFrame() override;
    void getfunctionfromactivity();
};

}  // namespace zuvy
