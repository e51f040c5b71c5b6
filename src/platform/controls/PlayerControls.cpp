#include "platform/controls/PlayerControls.h"

#include <algorithm>

#include "platform/camera/CameraSelector.h"
#include "platform/camera/TopDownCamera.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void PlayerControls::onFrame() {
    const bool steerable = !controls || controls->activeInHierarchy();
    Vec3 stick(0, 0, 0);
    if (steerable) {
        const Input& input = engine().service<Input>();
        stick = Vec3(input.axis("Horizontal"), 0, input.axis("Vertical"));
        // A diagonal push is no faster than a straight one.
        const float length = glm::length(stick);
        if (length > 1) stick /= length;
        // Levels are laid out for the stick's axes as the camera starts;
        // once the player turns the camera, the stick turns with it.
        if (const Component* shown = length > 0 ? CameraSelector::currentView().source.get() : nullptr)
            if (const auto* camera = shown->gameObject().getComponent<TopDownCamera>()) {
                stick = camera->userTurn() * stick;
                stick.y = 0;
            }
    }
    motor->input = stick;
    if (Animator* a = animator.get()) a->setFloat("InputVertical", std::min(1.0f, glm::length(stick)));
}

void PlayerControls::onDisable() {
    if (CharacterMotor* m = motor.get()) m->input = Vec3(0, 0, 0);
}

ZUVY_REGISTER(PlayerControls) {
    cls.field("motor", &PlayerControls::motor)
        .field("animator", &PlayerControls::animator)
        .field("controls", &PlayerControls::controls);
}

}  // namespace zuvy
