#pragma once

#include <vector>

#include "activities/Activity5Manager.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace zuvy {

// Dots along the arc a marble thrown from a standstill will fly, from the
// girl's hand in the way she faces, so that a player can read the aim
// before pressing the throw button. They show only while a marble waits in
// her hand, and stop where the arc meets the ground.
class ThrowAimGuide : public Component {
public:
    Handle<Activity5Manager> manager;
    std::vector<Handle<Transform>> dots;
    float spacing = 0.08f;  // seconds of flight between two dots

    void onAfterFrame() override;
};

}  // namespace zuvy
