/*
 * Enters a collider into the physics world when it is enabled, takes it out when disabled, and
 * finds the body and scale it works with.
 */
#include "platform/physics/Collider.h"

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    return body && body->isLive() ? body : nullptr;
}

void Collider::onEnable() { engine().service<PhysicsWorld>().addCollider(*this); }

void Collider::onDisable() {
    // There may be no physics world here, and then there is nothing to leave.
    if (auto* world = engine().findService<PhysicsWorld>()) world->removeCollider(*this);
}

Vec3 Collider::absoluteScale() const { return glm::abs(transform().lossyScale()); }

ZUVY_REGISTER(Collider) {
    cls.base<Component>().field("center", &Collider::center).field("isTrigger", &Collider::isTrigger);
}

}  // namespace zuvy
