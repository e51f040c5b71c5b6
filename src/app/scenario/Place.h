#pragma once

#include <optional>
#include <string>

#include "platform/reflect/ClassInfo.h"
#include "platform/reflect/Value.h"

namespace zuvy {
class Object;
}

namespace zuvy::scenario {

// What a target names at this moment: a class (for its statics), an engine
// object, or a value (a field, a static, a list element, a count). Found
// afresh for every command and dropped after it, so the raw pointers here
// never outlive a frame.
struct Place {
    enum class Kind { Class, Object, Value };
    Kind kind = Kind::Value;
    std::string text;  // the target as written

    const ClassInfo* cls = nullptr;  // Class
    Object* object = nullptr;        // Object: a scene object, a component or a data asset

    // Value: plain storage at `address`, or a property read through `self`,
    // or a read-only count.
    const TypeDesc* type = nullptr;
    void* address = nullptr;
    const FieldInfo* property = nullptr;
    void* self = nullptr;
    std::optional<int> count;
    bool readOnly = false;  // inside state only its component writes

    Value read() const;
    // An empty string on success, else why the value was refused.
    std::string write(const Value& value) const;
    // "int", "list of Activity", "object", for messages.
    std::string typeName() const;
};

}  // namespace zuvy::scenario
