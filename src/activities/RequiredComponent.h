#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/MissingReference.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"

namespace zuvy {

// The component of kind T that the activity's data promises on `object`.
// Without one the callback stops with the engine's missing-reference line,
// naming the object and what it lacked.
template <class T>
T& requiredComponent(const SceneObject& object, const char* kind) {
    T* component = object.getComponent<T>();
    if (!component) throw MissingReference("missing reference " + std::string(kind) + " on '" + object.path() + "'");
    return *component;
}

// For a part of the object's own build that `self` works through at a
// contact (its collider, animator or renderer): without it the contact
// still runs and skips that step, so it is said once, when the scene
// loads, where a player would only see the step not happen.
template <class T>
void reportMissingOwnPart(const Component& self, const char* kind) {
    if (self.gameObject().getComponent<T>()) return;
    self.engine().log().write(self.className() + " on '" + self.gameObject().path() + "' has no " + kind +
                              " of its own");
}

}  // namespace zuvy
