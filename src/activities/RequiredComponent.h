#pragma once

#include <string>

#include "platform/core/MissingReference.h"
#include "platform/core/SceneObject.h"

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

}  // namespace zuvy
