#include "presentation/Rotator.h"

#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/tween/TweenSystem.h"

namespace zuvy {

void Rotator::onFirstFrame() {
    // The amounts are full turns; with a speed the tween lasts
    // 20 x 360 / RotationSpeed seconds. No loop: after that the prop stops.
    engine().service<TweenSystem>().rotateBy(
        gameObject(), {{"x", 0}, {"y", -20}, {"z", 0}, {"speed", RotationSpeed}, {"easetype", "linear"}});
}

ZUVY_REGISTER(Rotator) { cls.field("RotationSpeed", &Rotator::RotationSpeed); }

}  // namespace zuvy
