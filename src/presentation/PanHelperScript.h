#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace zuvy {

class Camera;

// The pan guide: while the middle pointer button drags, it slides over the
// ground against the pointer's movement on `cam`'s screen, and the rig
// eases after it, so the scene moves with the pointer.
class PanHelperScript : public Component {
public:
    Vec3 dragOrigin{0, 0, 0};  // the pointer at the previous frame of the drag, pixels
    float dis = 0;             // how far the pointer moved since then, pixels
    float dragSpeed = 8;
    float rotY = 0;  // yaw given to the guide at its first frame, degrees
    Handle<Camera> cam;

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace zuvy
