#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/CharacterMotor.h"

namespace zuvy {

// The player's touch controls: the on-screen stick (or keys, or a gamepad,
// all arriving as the "Horizontal" and "Vertical" axes) steers the
// character's motor, turned by as much as the player has turned the follow
// camera on screen. The stick belongs to the in-play controls, so while
// that group is hidden the character stands still.
class PlayerControls : public Component {
public:
    Handle<CharacterMotor> motor;
    Handle<Animator> animator;     // gets "InputVertical", how hard the stick is pushed
    Handle<SceneObject> controls;  // the in-play controls group; unset: always steerable

    void onFrame() override;
    void onDisable() override;
};

}  // namespace zuvy
