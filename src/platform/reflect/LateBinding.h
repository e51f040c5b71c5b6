#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/reflect/TypeDesc.h"
#include "platform/reflect/Value.h"

namespace zuvy {

class Object;
class SceneObject;

// Reaching classes by their registered names, for game code that calls into
// parts of the game that may not be in a build (or a scene) yet.

// The live object held in the static `Instance` of the class registered as
// `className`; nullptr when the class is unknown or its instance is gone.
Object* registeredInstance(std::string_view className);

// Calls `operation` on `target` with `args`. Returns what it returned, or
// nothing when the target is empty or has no such operation (that case
// costs one log line). Errors raised by the operation itself pass through.
std::optional<Value> callByName(Object* target, std::string_view operation, std::initializer_list<Value> args = {});

// Reads a field of `target` by name; an empty Value when either is missing.
Value fieldByName(Object* target, std::string_view field);

// The object a field that holds an object or component reference points at.
SceneObject* objectFieldByName(Object* target, std::string_view field);

// Where `target` keeps its field `field`, when the field is stored (not a
// property) and of the type described by `type`; nullptr otherwise. Lets
// game code read and write a field of a class it cannot include.
void* fieldAddress(Object* target, std::string_view field, const TypeDesc& type);
// The same for a static field of the class registered as `className`.
void* staticFieldAddress(std::string_view className, std::string_view field, const TypeDesc& type);

template <class T>
T* fieldPointer(Object* target, std::string_view field) {
    return static_cast<T*>(fieldAddress(target, field, typeOf<T>()));
}
template <class T>
T* staticFieldPointer(std::string_view className, std::string_view field) {
    return static_cast<T*>(staticFieldAddress(className, field, typeOf<T>()));
}

// Writes the static `field` of the class registered as `className`. Returns
// "" on success, else why not (no such class or static, a value that does
// not fit).
std::string writeStaticByName(std::string_view className, std::string_view field, const Value& value);

}  // namespace zuvy
