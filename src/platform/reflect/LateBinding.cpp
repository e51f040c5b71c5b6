/*
 * Resolves classes, fields and operations from their names at run time and then reads, writes or
 * calls them. Lookups start at TypeRegistry, either by registered name or from the live object's
 * class, and go up the base classes. Stored fields are then reached through their address and
 * properties through their accessors. A missing target or name gives an empty result or a
 * sentence, not an exception.
 */
#include "platform/reflect/LateBinding.h"

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/FieldAccess.h"
#include "platform/reflect/TypeRegistry.h"

namespace zuvy {

Object* registeredInstance(std::string_view className) {
    const ClassInfo* cls = TypeRegistry::find(className);
    if (!cls) return nullptr;
    const FieldInfo* field = cls->findField("Instance");
    // The kind test must come before the cast below, which treats the field's storage as a
    // HandleBase.
    if (!field || !field->isStatic || field->type->kind != TypeKind::Reference) return nullptr;
    return static_cast<HandleBase*>(field->address(nullptr))->object();
}

std::optional<Value> callByName(Object* target, std::string_view operation, std::initializer_list<Value> args) {
    if (!target) return std::nullopt;
    const ClassInfo& cls = TypeRegistry::classOf(*target);
    const OperationInfo* op = cls.findOperation(operation);
    if (!op) {
        logLine(cls.name + " has no operation '" + std::string(operation) + "'");
        return std::nullopt;
    }
    // invoke takes a span, which owns nothing, so this vector keeps the arguments alive until the
    // call returns.
    const std::vector<Value> list(args);
    return op->invoke(target, list);
}

Value fieldByName(Object* target, std::string_view field) {
    if (!target) return Value();
    const FieldInfo* f = TypeRegistry::classOf(*target).findField(field);
    if (!f) return Value();
    // Properties have no address to call, so they must be handled before the stored read below.
    if (f->isProperty()) return f->get(target);
    return readValue(*f->type, f->address(target));
}

SceneObject* objectFieldByName(Object* target, std::string_view field) {
    // A value that is not a reference gives null here, and both casts below then fail, so the
    // result is null. Assets end the same way.
    Object* o = fieldByName(target, field).asObject();
    if (auto* so = dynamic_cast<SceneObject*>(o)) return so;
    if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
    return nullptr;
}

namespace {

// Descriptions are compared by what they describe, not only by address, so
// that a type described on both sides of a library boundary still matches.
bool sameType(const TypeDesc& a, const TypeDesc& b) {
    if (&a == &b) return true;
    // Handles must name the identical target class; a handle to a derived class does not match one
    // to its base.
    if (a.kind != b.kind || a.target != b.target) return false;
    // Lists leave `target` at its default, so a list of int and a list of float differ only in
    // their elements.
    if (a.kind == TypeKind::List) return a.element && b.element && sameType(*a.element, *b.element);
    return true;
}

}  // namespace

// The type must match because fieldPointer casts the result straight to T*. The pointer leads into
// `target`, so it must not be kept beyond the object's life.
void* fieldAddress(Object* target, std::string_view field, const TypeDesc& type) {
    if (!target) return nullptr;
    const FieldInfo* f = TypeRegistry::classOf(*target).findField(field);
    if (!f || f->isStatic || f->isProperty() || !sameType(*f->type, type)) return nullptr;
    return f->address(target);
}

void* staticFieldAddress(std::string_view className, std::string_view field, const TypeDesc& type) {
    const ClassInfo* cls = TypeRegistry::find(className);
    if (!cls) return nullptr;
    const FieldInfo* f = cls->findField(field);
    if (!f || !f->isStatic || !sameType(*f->type, type)) return nullptr;
    return f->address(nullptr);
}

std::string writeStaticByName(std::string_view className, std::string_view field, const Value& value) {
    const ClassInfo* cls = TypeRegistry::find(className);
    if (!cls) return "this build has no class " + std::string(className);
    const FieldInfo* f = cls->findField(field);
    if (!f || !f->isStatic) return std::string(className) + " has no static " + std::string(field);
    // No label is passed, so a static handle keeps the one it has. Either path's refusal goes back
    // to the caller unchanged.
    return f->isProperty() ? f->set(nullptr, value) : writeValue(*f->type, f->address(nullptr), value);
}

}  // namespace zuvy
