#include "presentation/CameraFollow.h"

#include "platform/core/Transform.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void CameraFollow::onFixedStep() {
    const Vec3 goal = target->position() + offset;
    // The factor is per fixed step, so the ease does not depend on the frame rate.
    transform().setPosition(lerpClamped(transform().position(), goal, smoothSpeed));
    transform().lookAt(target->position());
}

ZUVY_REGISTER(CameraFollow) {
    cls.field("target", &CameraFollow::target)
        .field("smoothSpeed", &CameraFollow::smoothSpeed)
        .field("offset", &CameraFollow::offset);
}

}  // namespace zuvy
