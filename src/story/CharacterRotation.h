#pragma once

#include "platform/core/Component.h"

namespace zuvy {

// Turns its object about its own up axis at a steady speed.
class CharacterRotation : public Component {
public:
    float RotationSpeed = 0;  // degrees per second
    void onFrame() override;
};

}  // namespace zuvy
