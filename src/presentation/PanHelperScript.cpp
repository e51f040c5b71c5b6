/*
 * Turns a middle-button drag into movement of its own transform. Each held frame takes the
 * pointer's movement since the previous one in viewport units, scales it by dragSpeed and moves
 * the object the opposite way. dragOrigin carries the pointer from frame to frame, so no movement
 * is counted twice.
 */
#include "presentation/PanHelperScript.h"

#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

namespace {
constexpr int kMiddle = 2;
Vec3 pointer(const Input& input) { return Vec3(input.pointerPosition(), 0); }
}  // namespace

void PanHelperScript::onFirstFrame() {
    dragOrigin = pointer(engine().service<Input>());
    transform().setEulerAngles(transform().eulerAngles() + Vec3(0, rotY, 0));
}

void PanHelperScript::onFrame() {
    const Input& input = engine().service<Input>();
    // Reset at the press; otherwise the first step would include the pointer's travel since the
    // last drag.
    if (input.pointerDown(kMiddle)) dragOrigin = pointer(input);
    if (!input.pointerHeld(kMiddle)) return;
    const Vec3 now = pointer(input);
    const Vec3 moved = cam->screenToViewportPoint(now - dragOrigin);
    dis = distance(now, dragOrigin);
    if (dis != 0) {
        // In the guide's own axes: along the rig's view, whatever its yaw.
        const Vec3 local(-moved.x * dragSpeed, 0, -moved.y * dragSpeed);
        // With dragSpeed 8, a quarter of the viewport to the right moves the guide by -2 along its
        // own x.
        transform().setPosition(transform().position() + transform().rotation() * local);
    }
    dragOrigin = now;
}

ZUVY_REGISTER(PanHelperScript) {
    cls.base<Component>()
        .field("dragOrigin", &PanHelperScript::dragOrigin)
        .field("dis", &PanHelperScript::dis)
        .field("dragSpeed", &PanHelperScript::dragSpeed)
        .field("rotY", &PanHelperScript::rotY)
        .field("cam", &PanHelperScript::cam);
}

}  // namespace zuvy
