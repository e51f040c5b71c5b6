#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace zuvy {

// A pickup that shows the way: the player taking it hides it, shows what
// comes next (the next pickup, and after the last one the open exit) and
// hides what it unlocks (a closed gate). Scene data chains the pickups.
class WayPickup : public Component {
public:
    std::vector<Handle<SceneObject>> reveal;
    std::vector<Handle<SceneObject>> conceal;

    void onTriggerEntered(Collider& other) override;
};

}  // namespace zuvy
