/*
 * Enters a 2D collider into the physics world when it is enabled and takes it out when disabled,
 * and gives the concrete shapes their x-y scale.
 */
#include "platform/physics2d/Collider2D.h"

#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void Collider2D::onEnable() { engine().service<Physics2DWorld>().addCollider(*this); }

void Collider2D::onDisable() {
    if (auto* world = engine().findService<Physics2DWorld>()) world->removeCollider(*this);
}

// Signs are kept, so a mirrored object gives a negative scale; shapes that need a length take the
// absolute value themselves.
Vec2 Collider2D::planarScale() const {
    const Vec3 s = transform().lossyScale();
    return Vec2(s.x, s.y);
}

ZUVY_REGISTER(Collider2D) {
    cls.base<Component>()
        .field("offset", &Collider2D::offset)
        .field("isTrigger", &Collider2D::isTrigger)
        .field("friction", &Collider2D::friction)
        .field("bounciness", &Collider2D::bounciness);
}

}  // namespace zuvy
