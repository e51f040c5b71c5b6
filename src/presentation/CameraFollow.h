#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace zuvy {

// A simple follow camera: each fixed step it eases towards the target plus
// an offset in world axes and looks at the target.
class CameraFollow : public Component {
public:
    Handle<Transform> target;
    float smoothSpeed = 0.125f;
    Vec3 offset{0, 0, 0};

    void onFixedStep() override;
};

}  // namespace zuvy
