#pragma once

#include "platform/core/Component.h"

namespace zuvy {

// Moves a prop back and forth along the world z axis: five units forward
// from where it stood at its first frame and back, at two units a second,
// in step with the game clock.
class tofromotion : public Component {
public:
    float min = 1;  // lower world z of the motion; replaced at the first frame
    float max = 6;  // upper world z; replaced at the first frame

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace zuvy
