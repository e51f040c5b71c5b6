/*
 * Scales each axis by speed and frame time, so a full push at speed 20 covers 20 units a second.
 */
#include "story/Player.h"

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void Player::onFrame() {
    Engine& engine = Component::engine();
    const float dt = engine.clock().deltaTime();
    Input& input = engine.service<Input>();
    transform().translate(transform().forward() * (moveSpeed * input.axis("Vertical") * dt));
    // Comes after the move, so this frame's step still follows the old heading.
    transform().rotate(Vec3(0, rotationSpeed * input.axis("Horizontal") * dt, 0));
}

ZUVY_REGISTER(Player) { cls.field("moveSpeed", &Player::moveSpeed).field("rotationSpeed", &Player::rotationSpeed); }

}  // namespace zuvy
