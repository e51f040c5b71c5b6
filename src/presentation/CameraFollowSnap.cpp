/*
 * Places the camera at its final follow pose at once, using the same target and offset as
 * CameraFollow but no easing.
 */
#include "presentation/CameraFollowSnap.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/ClassBuilder.h"
#include "presentation/CameraFollow.h"

namespace zuvy {

void CameraFollowSnap::onFirstFrame() {
    const CameraFollow* follow = gameObject().getComponent<CameraFollow>();
    if (!follow) throw MissingReference("missing reference CameraFollow beside CameraFollowSnap");
    const Vec3 target = follow->target->position();
    // Position first: lookAt works from where the camera stands.
    transform().setPosition(target + follow->offset);
    transform().lookAt(target);
}

ZUVY_REGISTER(CameraFollowSnap) {}

}  // namespace zuvy
