#pragma once

#include "platform/core/Component.h"

namespace zuvy {

// Frames a follow camera's target from the very first picture: on its first
// frame it puts the camera where the CameraFollow beside it is heading,
// looking at the target, instead of letting it ease in from wherever the
// scene placed it. A camera shared by levels far apart needs this.
class CameraFollowSnap : public Component {
public:
    void onFirstFrame() override;
};

}  // namespace zuvy
