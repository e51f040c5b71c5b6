#pragma once

#include <string>

#include "platform/reflect/TypeDesc.h"
#include "platform/reflect/Value.h"

namespace zuvy {

// Reads a field of a scalar, resource or handle type as a Value (lists and
// records read as none).
Value readValue(const TypeDesc& type, const void* field);

// Writes `value` into a field. Returns an empty string on success, otherwise
// the sentence that says why not ("expects an int, got \"x\""). A handle to
// a component accepts an object that carries such a component.
std::string writeValue(const TypeDesc& type, void* field, const Value& value, const char* label = nullptr);

}  // namespace zuvy
