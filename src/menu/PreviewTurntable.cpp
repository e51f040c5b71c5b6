/*
 * Turns the object about Y in proportion to frame time, so 30 degrees per second makes a full turn
 * in 12 seconds at any frame rate.
 */
#include "menu/PreviewTurntable.h"

#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void PreviewTurntable::onFrame() { transform().rotate({0, degreesPerSecond * engine().clock().deltaTime(), 0}); }

ZUVY_REGISTER(PreviewTurntable) { cls.field("degreesPerSecond", &PreviewTurntable::degreesPerSecond); }

}  // namespace zuvy
