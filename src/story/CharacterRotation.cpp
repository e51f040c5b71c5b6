/*
 * Scales the turn by the frame's time, so a speed of 90 makes a quarter turn per second at any
 * frame rate.
 */
#include "story/CharacterRotation.h"

#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void CharacterRotation::onFrame() { transform().rotate(Vec3(0, RotationSpeed * engine().clock().deltaTime(), 0)); }

ZUVY_REGISTER(CharacterRotation) { cls.field("RotationSpeed", &CharacterRotation::RotationSpeed); }

}  // namespace zuvy
