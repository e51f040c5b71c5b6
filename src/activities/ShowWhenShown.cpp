#include "activities/ShowWhenShown.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void ShowWhenShown::onFrame() {
    if (done_ || !watched->activeInHierarchy()) return;
    done_ = true;
    for (const auto& object : objects)
        if (SceneObject* o = object.get()) o->setActive(true);
}

ZUVY_REGISTER(ShowWhenShown) {
    cls.field("watched", &ShowWhenShown::watched).field("objects", &ShowWhenShown::objects);
}

}  // namespace zuvy
