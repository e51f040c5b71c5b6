#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace zuvy {

class SceneObject;
class Transform;

// The first level's walking hint. It names the control the player is on
// (the keys, the on-screen stick, a pad's left stick) and goes for good once
// its job is done: she has walked a step, or play is over (the in-play
// controls went away at the level's end).
class TutorialCaption : public Component {
public:
    Handle<Transform> player;
    Handle<SceneObject> controls;
    std::string stickText;
    // "{keys}" stands for the four move keys as they are bound now.
    std::string keysText;
    std::string padText;
    // How far she walks before the hint has done its job, in metres.
    float doneDistance = 0.5f;

    void onEnable() override;
    void onFrame() override;

private:
    void writeText();

    Vec3 start_{0};
    bool controlsSeen_ = false;
};

}  // namespace zuvy
