#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/reflect/TypeDesc.h"
#include "platform/reflect/Value.h"

namespace zuvy {

class Object;
class Component;
class DataAsset;

enum class ClassKind { Component, DataAsset, Record, Static };

struct FieldInfo {
    std::string name;
    const TypeDesc* type = nullptr;
    bool isStatic = false;
    // Address of the field in `self` (a pointer to the object, or to the
    // record); statics ignore `self`. Empty for properties.
    std::function<void*(void* self)> address;
    // Properties go through the class's own accessors (a fill amount that
    // clamps on write, a transform's world position).
    std::function<Value(void* self)> get;
    std::function<std::string(void* self, const Value& value)> set;
    // State a component keeps for itself: scenes and scenarios read it, but
    // only the component writes it, and a copy of the object starts without it.
    bool readOnly = false;

    bool isProperty() const { return !address; }
};

struct OperationInfo {
    std::string name;
    std::vector<const TypeDesc*> params;
    const TypeDesc* result = nullptr;  // nullptr: returns nothing
    bool isStatic = false;
    // Throws std::invalid_argument when the arguments do not fit.
    std::function<Value(Object* self, std::span<const Value> args)> invoke;
};

// A registered class: its name as data names it, its fields in declaration
// order and its public operations.
struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    ClassKind kind = ClassKind::Component;
    std::type_index baseType = typeid(void);
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<std::function<void()>> staticResets;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::unique_ptr<DataAsset>()> createAsset;

    const ClassInfo* base() const;
    // Looked up on this class first, then up its bases.
    const FieldInfo* findField(std::string_view name) const;
    const OperationInfo* findOperation(std::string_view name) const;
    bool isA(const ClassInfo& other) const;
    // Every field, the bases' first, in declaration order.
    std::vector<const FieldInfo*> allFields() const;
};

}  // namespace zuvy
