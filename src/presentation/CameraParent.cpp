/*
 * Moves a camera rig after its target, turns it with the secondary button and lets the middle
 * button pull it away to pan. trackPlayer decides between the modes: while it is true the rig
 * follows and may turn, while it is false it eases after the pan guide instead. Each frame runs
 * follow, turn and pan in that order, so a mode change or smoothing time set late in one frame
 * takes effect in the next. A secondary press ends a pan and starts the glide back.
 */
#include "presentation/CameraParent.h"

#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/scene/Scene.h"
#include "presentation/PanHelperScript.h"
#include "presentation/ScreenShake.h"

namespace zuvy {

namespace {
constexpr int kSecondary = 1;
constexpr int kMiddle = 2;
// The rig is back once it is this close to its goal.
constexpr float kArrived = 0.01f;
constexpr float kFollowSmoothing = 0.3f;
constexpr float kReturnSmoothing = 30.0f;

Vec3 raised(const Vec3& p, float by) { return p + Vec3(0, by, 0); }
}  // namespace

void CameraParent::onFirstFrame() {
    // Starts right at the goal, so the rig does not glide in from where it was created.
    transform().setPosition(raised(target->position(), cam->yTargetOffset));
    gameObject().addComponent<ScreenShake>();
}

void CameraParent::onAfterFrame() {
    const float dt = engine().clock().deltaTime();
    const Vec3 goal = raised(target->position(), cam->yTargetOffset);
    if (trackPlayer) follow(goal, dt);
    if (cam->enableUserRotation && trackPlayer) turn(dt);
    // With panning off, smoothTime is left as it is, since only the code below changes it.
    if (!cam->panningEnabled) return;
    pan(dt);
    if (returning) {
        smoothTime = kReturnSmoothing;
        // The rig's own copy of the offset decides the end of a return.
        if (distance(transform().position(), raised(target->position(), yTargetOffset)) < kArrived) returning = false;
    } else {
        smoothTime = kFollowSmoothing;
    }
}

void CameraParent::follow(const Vec3& goal, float dt) {
    // The smoothing time scales with the frame time: at 60 frames a second
    // the rig all but snaps onto the goal, and a return is a half-second glide.
    transform().setPosition(smoothDamp(transform().position(), goal, velocity, smoothTime * dt, dt));
}

void CameraParent::turn(float dt) {
    Input& input = engine().service<Input>();
    // The share of the gap closed this frame, about 0.083 at 60 frames a second. The clamp keeps a
    // frame longer than 0.2 seconds from overshooting.
    const float blend = clamp01(5 * dt);
    if (input.pointerDown(kSecondary)) {
        isDragging = true;
        if (cam->hideCursorOnRotate) input.setCursorVisible(false);
    }
    // Holding is not enough, the press must have been seen here. The press that ends a pan comes
    // while turn is skipped, so it brings the rig back without starting a drag.
    if (input.pointerHeld(kSecondary) && isDragging) {
        speed = Vec3(-input.axis("Mouse X"), input.axis("Mouse Y"), 0);
        avgSpeed = lerpClamped(avgSpeed, speed, blend);
    }
    if (!input.pointerHeld(kSecondary)) {
        if (isDragging) {
            input.setCursorVisible(true);
            isDragging = false;
            // Let go mid-turn, the rig coasts on the averaged speed.
            speed = avgSpeed;
        }
        // Runs on every frame without the button, so the coasting turn fades out instead of
        // stopping dead.
        speed = lerpClamped(speed, Vec3(0), blend);
    }
    // Degrees per frame, not per second: the turn follows the pointer's own
    // movement, which is already per frame.
    const float degrees = -speed.x * cam->rotationSpeed;
    // Normalizing keeps rounding errors from building up, as each frame's rotation is made from
    // the last one.
    const Quat about = glm::angleAxis(degrees * kDegToRad, transform().up());
    transform().setRotation(glm::normalize(about * transform().rotation()));
}

void CameraParent::pan(float dt) {
    Input& input = engine().service<Input>();
    if (!trackPlayer) {
        if (const SceneObject* guide = panHelper.get())
            transform().setPosition(
                lerpClamped(transform().position(), guide->transform().position(), clamp01(8 * dt)));
    }
    if (input.pointerDown(kMiddle)) {
        trackPlayer = false;
        if (cam->hideCursorOnPan) input.setCursorVisible(false);
        // A middle press during a pan keeps the guide that is already there.
        if (!panHelper.get()) makePanHelper();
    }
    // Checked after the middle button, so when both go down in one frame this one wins and the
    // guide just made is removed again.
    if (input.pointerDown(kSecondary)) {
        trackPlayer = true;
        // Set even when no pan was under way; a rig already at its goal has it cleared later in
        // the same frame by onAfterFrame.
        returning = true;
        if (SceneObject* guide = panHelper.get()) engine().scenes().destroyObject(guide);
        panHelper = nullptr;
    }
    if (input.pointerUp(kMiddle) && cam->hideCursorOnPan) input.setCursorVisible(true);
}

void CameraParent::makePanHelper() {
    Scene* scene = gameObject().scene();
    // Without a scene no guide is made, and pan then leaves the rig where it stands.
    if (!scene) return;
    SceneObject& guide = scene->createObject(gameObject().name() + " Pan Guide");
    // The guide starts where the rig is, so the rig does not jump when it begins to ease after it.
    guide.transform().setPosition(transform().position());
    auto& helper = guide.addComponent<PanHelperScript>();
    helper.cam = cam->gameObject().getComponent<Camera>();
    // Reading the heading once is enough, as the rig does not turn itself while trackPlayer is
    // false.
    helper.rotY = transform().eulerAngles().y;
    helper.dragSpeed = panSpeed;
    panHelper = &guide;
}

ZUVY_REGISTER(CameraParent) {
    cls.base<Component>()
        .field("target", &CameraParent::target)
        .field("cam", &CameraParent::cam)
        .field("trackPlayer", &CameraParent::trackPlayer)
        .field("panHelper", &CameraParent::panHelper)
        .field("returning", &CameraParent::returning)
        .field("smoothTime", &CameraParent::smoothTime)
        .field("velocity", &CameraParent::velocity)
        .field("panSpeed", &CameraParent::panSpeed)
        .field("yTargetOffset", &CameraParent::yTargetOffset)
        .field("speed", &CameraParent::speed)
        .field("avgSpeed", &CameraParent::avgSpeed)
        .field("isDragging", &CameraParent::isDragging);
}

}  // namespace zuvy
