#pragma once

#include "platform/core/Component.h"

namespace zuvy {

// Drives its object from the "Vertical" and "Horizontal" axes: forward
// along its own axis, turning about its own up axis.
class Player : public Component {
public:
    float moveSpeed = 20;
    float rotationSpeed = 30;
    void onFirstFrame() override {}
    void onFrame() override;
};

}  // namespace zuvy
