/*
 * Jolts the object's position round a fixed origin while shakeIntensity is above zero. Setting
 * screenShake or calling Shake records the origin and loads the radius from the camera; onFrame
 * then draws a random point each frame until the decay has used the radius up.
 */
#include "presentation/ScreenShake.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "platform/reflect/ClassBuilder.h"
#include "presentation/CameraParent.h"

namespace zuvy {

void ScreenShake::onFirstFrame() {
    // Without a CameraParent on the object, cam keeps its configured value; Shake reads through
    // it, so it must be set by then.
    if (const auto* rig = gameObject().getComponent<CameraParent>()) cam = rig->cam;
}

void ScreenShake::Shake() {
    // Jolts are added to this point and not to the last position, so they do not accumulate.
    originPosition = transform().position();
    shakeIntensity = cam->intensity;
}

void ScreenShake::onFrame() {
    if (screenShake) {
        Shake();
        screenShake = false;
    }
    // From an intensity of 0.35 with a decay of 0.1, the radii are 0.35, 0.25, 0.15 and 0.05: four
    // frames.
    if (shakeIntensity > 0) {
        const Vec3 jolt = engine().service<Random>().insideUnitSphere() * shakeIntensity;
        transform().setPosition(originPosition + jolt);
        // Per frame, so a shake lasts about intensity / decay frames.
        shakeIntensity -= shakeDecay;
    }
}

ZUVY_REGISTER(ScreenShake) {
    cls.base<Component>()
        .field("originPosition", &ScreenShake::originPosition)
        .field("shakeDecay", &ScreenShake::shakeDecay)
        .field("shakeIntensity", &ScreenShake::shakeIntensity)
        .field("screenShake", &ScreenShake::screenShake)
        .field("cam", &ScreenShake::cam)
        .op("Shake", &ScreenShake::Shake);
}

}  // namespace zuvy
