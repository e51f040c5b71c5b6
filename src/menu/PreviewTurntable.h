#pragma once

#include "platform/core/Component.h"

namespace zuvy {

// Turns its object slowly about the vertical axis, so the carousel shows
// the skin from every side without the player dragging it.
class PreviewTurntable : public Component {
public:
    float degreesPerSecond = 30;

    void onFrame() override;
};

}  // namespace zuvy
