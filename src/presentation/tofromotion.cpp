#include "presentation/tofromotion.h"

#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void tofromotion::onFirstFrame() {
    min = transform().position().z;
    max = min + 5;
}

void tofromotion::onFrame() {
    // The phase comes from the game clock, not from the first frame, so the
    // prop may start anywhere on its path; a pause holds it where it is.
    const float t = static_cast<float>(engine().clock().time());
    Vec3 p = transform().position();
    p.z = min + pingPong(t * 2, max - min);
    transform().setPosition(p);
}

ZUVY_REGISTER(tofromotion) { cls.field("min", &tofromotion::min).field("max", &tofromotion::max); }

}  // namespace zuvy
