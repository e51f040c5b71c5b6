#pragma once

#include "platform/core/Component.h"

namespace zuvy {

// A goal zone: the player entering it reaches the activity's goal, in
// whichever level mode the active scene is. It fires on every entry.
class dailyonetrigger : public Component {
public:
    void onTriggerEntered(Collider& other) override;
};

}  // namespace zuvy
