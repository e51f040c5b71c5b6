#pragma once

#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace zuvy {

class Component;

// Why a vertical field of view cannot be used, or "" when it can: at 0 or
// 180 degrees and past them the projection turns degenerate or inside out.
inline std::string fieldOfViewProblem(float degrees) {
    if (degrees > 0 && degrees < 180) return {};
    return "expects degrees between 0 and 180, got " + std::to_string(degrees);
}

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
