#pragma once

#include "platform/core/Component.h"

namespace zuvy {

// Spins a prop about its own vertical axis: twenty turns at a steady
// `RotationSpeed` degrees a second, then it stands still.
class Rotator : public Component {
public:
    float RotationSpeed = 0;

    void onFirstFrame() override;
};

}  // namespace zuvy
