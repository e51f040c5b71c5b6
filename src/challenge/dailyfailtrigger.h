#pragma once

#include "platform/core/Component.h"

namespace zuvy {

// A fail zone (water, brambles): the player entering it ends the level as
// lost, in whichever level mode the active scene is. It fires on every entry.
class dailyfailtrigger : public Component {
public:
    void onTriggerEntered(Collider& other) override;
};

}  // namespace zuvy
