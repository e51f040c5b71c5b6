#pragma once

#include "platform/camera/TopDownCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

// The follow rig a top-down camera rides on: it eases after its target,
// turns about the vertical while the secondary pointer button drags, pans
// after a pan guide while the middle button drags, and glides back to the
// target when the secondary button is pressed. The camera makes the rig at
// its own first frame and fills `target`, `cam`, `panSpeed` and
// `yTargetOffset`.
class CameraParent : public Component {
public:
    Handle<Transform> target;
    Handle<TopDownCamera> cam;
    bool trackPlayer = true;  // false while panning

    // The rig's own state below: it sets these itself; they are reflected so
    // that scenarios and the debugger can read them.
    Handle<SceneObject> panHelper;  // the pan guide while one exists
    bool returning = false;
    float smoothTime = 0.3f;  // times the frame time: 0.3 following, 30 returning
    Vec3 velocity{0, 0, 0};

    float panSpeed = 8;
    float yTargetOffset = 0;
    Vec3 speed{0, 0, 0};  // turning speed; only x turns the rig

    Vec3 avgSpeed{0, 0, 0};
    bool isDragging = false;

    void onFirstFrame() override;
    void onAfterFrame() override;

private:
    void follow(const Vec3& goal, float dt);
    void turn(float dt);
    void pan(float dt);
    void makePanHelper();
};

}  // namespace zuvy
