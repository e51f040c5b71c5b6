#pragma once

#include "platform/camera/TopDownCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace zuvy {

// Shakes the rig it sits on: from a request on, the rig jumps to random
// points round where it stood, in a radius that shrinks every frame. The
// rig's own follow goes on easing it back meanwhile.
class ScreenShake : public Component {
public:
    Vec3 originPosition{0, 0, 0};  // where the rig stood when the shake began
    float shakeDecay = 0.1f;       // taken off the radius every frame
    float shakeIntensity = 0;      // the radius now; no shake at 0 or less
    bool screenShake = false;      // a request: the shake starts at the next frame
    Handle<TopDownCamera> cam;     // taken from the rig at the first frame

    // Starts (or restarts) a shake from where the rig is now.
    void Shake();

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace zuvy
