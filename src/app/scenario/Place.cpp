/*
 * Reads and writes the value a target resolved to: a count comes first, then a property through
 * its accessors, and plain storage at `address` last.
 */
#include "app/scenario/Place.h"

#include "platform/reflect/FieldAccess.h"
#include "platform/reflect/TypeDesc.h"

namespace zuvy::scenario {

Value Place::read() const {
    if (kind != Kind::Value) return Value();
    if (count) return Value(*count);
    if (property) return property->get(self);
    // With no count and no property, `type` and `address` must both be set, as `type` is
    // dereferenced unchecked.
    return readValue(*type, address);
}

std::string Place::write(const Value& value) const {
    if (kind == Kind::Class) return "names a class, not a value";
    if (kind == Kind::Object) return "names an object, not a value";
    if (count) return "is a count and cannot be written";
    // Tested ahead of both ways of writing, so the flag blocks properties and plain storage alike.
    if (readOnly) return "is read-only: its component sets it";
    if (property) return property->set(self, value);
    return writeValue(*type, address, value);
}

std::string Place::typeName() const {
    switch (kind) {
        case Kind::Class: return "class";
        case Kind::Object: return "object";
        case Kind::Value: break;
    }
    if (count) return "count";
    return type ? zuvy::typeName(*type) : "value";
}

}  // namespace zuvy::scenario
