/*
 * Asks for the car game scene to be loaded when a collider tagged Land enters this object's 2D
 * trigger; others are ignored.
 */
#include "activities/check_Dropping.h"

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void check_Dropping::onTriggerEntered2D(Collider2D& other) {
    if (other.gameObject().compareTag("Land")) engine().scenes().requestLoad("Car2dGame");
}

ZUVY_REGISTER(check_Dropping) { cls.base<Component>(); }

}  // namespace zuvy
