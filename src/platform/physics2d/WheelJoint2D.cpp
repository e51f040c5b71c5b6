/*
 * Enters the joint in the physics world while it is enabled and registers its settings by name;
 * the joint itself computes nothing.
 */
#include "platform/physics2d/WheelJoint2D.h"

#include "platform/engine/Engine.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void WheelJoint2D::onEnable() { engine().service<Physics2DWorld>().addJoint(*this); }

void WheelJoint2D::onDisable() {
    // Unlike onEnable, this looks the world up through a pointer that may be null, and with no
    // world there is nothing to leave.
    if (auto* world = engine().findService<Physics2DWorld>()) world->removeJoint(*this);
}

ZUVY_REGISTER(WheelJoint2D) {
    cls.base<Component>()
        .field("wheel", &WheelJoint2D::wheel)
        .field("anchor", &WheelJoint2D::anchor)
        .field("wheelAnchor", &WheelJoint2D::wheelAnchor)
        .field("suspensionAngle", &WheelJoint2D::suspensionAngle)
        .field("suspensionFrequency", &WheelJoint2D::suspensionFrequency)
        .field("suspensionDamping", &WheelJoint2D::suspensionDamping)
        .field("motorOn", &WheelJoint2D::motorOn)
        .field("motorSpeed", &WheelJoint2D::motorSpeed)
        .field("motorMaxTorque", &WheelJoint2D::motorMaxTorque);
}

}  // namespace zuvy
