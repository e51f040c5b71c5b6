/*
 * Polls the watched object each frame until it is active in the hierarchy, then switches both
 * lists once.
 */
#include "activities/ShowWhenShown.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void ShowWhenShown::onFrame() {
    if (done_ || !watched->activeInHierarchy()) return;
    done_ = true;
    // Hiding runs first, so an object in both lists ends up shown.
    for (const auto& object : hide)
        if (SceneObject* o = object.get()) o->setActive(false);
    for (const auto& object : objects)
        if (SceneObject* o = object.get()) o->setActive(true);
}

ZUVY_REGISTER(ShowWhenShown) {
    cls.field("watched", &ShowWhenShown::watched)
        .field("objects", &ShowWhenShown::objects)
        .field("hide", &ShowWhenShown::hide);
}

}  // namespace zuvy
