// Registration of the engine's own base components, so that data can reach
// `enabled` on every component and a transform's pose by name.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

ZUVY_REGISTER(Component) { cls.property("enabled", &Component::enabled, &Component::setEnabled); }

ZUVY_REGISTER(Transform) {
    cls.base<Component>()
        .property("position", &Transform::position, &Transform::setPosition)
        .property("eulerAngles", &Transform::eulerAngles, &Transform::setEulerAngles)
        .property("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
        .property("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles)
        .property("localScale", &Transform::localScale, &Transform::setLocalScale);
}

}  // namespace zuvy
