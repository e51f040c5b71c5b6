/*
 * Switches two lists of objects once, when a collider with the right tag enters the trigger.
 */
#include "activities/TouchSwitch.h"

#include "platform/physics/Collider.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void TouchSwitch::onTriggerEntered(Collider& other) {
    if (used_ || !other.gameObject().compareTag(tag)) return;
    used_ = true;
    // Hiding runs before showing, so an object in both lists ends up active.
    for (const auto& object : hide)
        if (SceneObject* o = object.get()) o->setActive(false);
    for (const auto& object : show)
        if (SceneObject* o = object.get()) o->setActive(true);
}

ZUVY_REGISTER(TouchSwitch) {
    cls.field("tag", &TouchSwitch::tag).field("show", &TouchSwitch::show).field("hide", &TouchSwitch::hide);
}

}  // namespace zuvy
