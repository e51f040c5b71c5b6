#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace zuvy {

class Component;

// What the screen shows this frame: where from, which way, how wide.
struct CameraView {
    Vec3 position{0, 1, -10};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    Color clearColor{0.53f, 0.75f, 0.92f, 1};
    // The Camera or CameraRig it comes from; empty for the fallback view
    // used while the scene has no camera at all.
    Handle<Component> source;
};

}  // namespace zuvy
