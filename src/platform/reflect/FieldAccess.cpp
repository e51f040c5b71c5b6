/*
 * Moves values between typed storage and the generic Value. Both functions get a bare pointer with
 * a TypeDesc, and the description's kind alone picks the cast, so the pointer must really address
 * that C++ type. Textures and sprites travel as their names, and object references may be
 * converted to fit the handle being written. A refused write comes back as a sentence, an accepted
 * one as an empty string.
 */
#include "platform/reflect/FieldAccess.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

Value readValue(const TypeDesc& type, const void* field) {
    switch (type.kind) {
        case TypeKind::Bool: return Value(*static_cast<const bool*>(field));
        case TypeKind::Int: return Value(*static_cast<const int*>(field));
        case TypeKind::Float: return Value(*static_cast<const float*>(field));
        case TypeKind::String: return Value(*static_cast<const std::string*>(field));
        // Two-component vectors are widened to Vec3 with z = 0, the same form writeValue takes
        // them back in, so (2, 5) reads as (2, 5, 0).
        case TypeKind::Vector2: {
            const Vec2 v = *static_cast<const Vec2*>(field);
            return Value(Vec3(v.x, v.y, 0));
        }
        case TypeKind::Vector3: return Value(*static_cast<const Vec3*>(field));
        case TypeKind::Colour: return Value(*static_cast<const Color*>(field));
        case TypeKind::TextureName: return Value(static_cast<const Texture*>(field)->name);
        case TypeKind::SpriteName: return Value(static_cast<const Sprite*>(field)->name);
        case TypeKind::Reference: return Value::ref(static_cast<const HandleBase*>(field)->object());
        case TypeKind::List:
        case TypeKind::Record: return Value();
    }
    return Value();
}

// Each case tests the value before it touches the field, so a refused write leaves the old content
// in place. `label` matters only to references; other kinds ignore it.
std::string writeValue(const TypeDesc& type, void* field, const Value& value, const char* label) {
    auto expected = [&](const std::string& what) { return "expects " + what + ", got " + value.describe(); };
    switch (type.kind) {
        case TypeKind::Bool:
            if (!value.is<bool>()) return expected("true or false");
            *static_cast<bool*>(field) = value.as<bool>();
            return {};
        case TypeKind::Int:
            // Only a stored int passes. A float is refused even when it is whole, such as 3.0.
            if (!value.is<int>()) return expected("a whole number");
            *static_cast<int*>(field) = value.as<int>();
            return {};
        case TypeKind::Float:
            // asFloat also takes an int, so 3 is stored as 3.0f.
            if (!value.asFloat()) return expected("a number");
            *static_cast<float*>(field) = *value.asFloat();
            return {};
        case TypeKind::String:
            if (!value.is<std::string>()) return expected("a string");
            *static_cast<std::string*>(field) = value.as<std::string>();
            return {};
        case TypeKind::Vector2:
            // The z of the incoming vector is dropped without a message: (2, 5, 7) is stored as
            // (2, 5).
            if (!value.is<Vec3>()) return expected("a vector");
            *static_cast<Vec2*>(field) = Vec2(value.as<Vec3>().x, value.as<Vec3>().y);
            return {};
        case TypeKind::Vector3:
            if (!value.is<Vec3>()) return expected("a vector");
            *static_cast<Vec3*>(field) = value.as<Vec3>();
            return {};
        case TypeKind::Colour:
            if (!value.is<Color>()) return expected("a colour");
            *static_cast<Color*>(field) = value.as<Color>();
            return {};
        case TypeKind::TextureName:
            if (!value.is<std::string>()) return expected("a texture name");
            static_cast<Texture*>(field)->name = value.as<std::string>();
            return {};
        case TypeKind::SpriteName:
            if (!value.is<std::string>()) return expected("a sprite name");
            static_cast<Sprite*>(field)->name = value.as<std::string>();
            return {};
        case TypeKind::Reference: {
            auto* handle = static_cast<HandleBase*>(field);
            // None empties the handle. Assigning a new HandleBase replaces the label too, so the
            // old one is passed on when the caller gives none.
            if (value.isNone()) {
                *handle = HandleBase(nullptr, label ? label : handle->label());
                return {};
            }
            if (!value.is<RefValue>()) return expected("a reference to " + typeName(type));
            Object* target = value.asObject();
            // A reference that no longer resolves gives a null target, which skips this block and
            // empties the handle as a successful write.
            if (target && !type.accepts(target)) {
                // A reference to an object stands for its component of the field's kind.
                Object* found = nullptr;
                if (type.handleTarget == HandleTarget::ToComponent) {
                    if (auto* so = dynamic_cast<SceneObject*>(target)) {
                        // The first accepted component in the object's own order wins when several
                        // would fit.
                        for (const auto& c : so->components())
                            if (type.accepts(c.get())) {
                                found = c.get();
                                break;
                            }
                    }
                } else if (type.handleTarget == HandleTarget::ToObject) {
                    // The opposite conversion: a component given to an object field stands for the
                    // object that carries it.
                    if (auto* c = dynamic_cast<Component*>(target)) found = &c->gameObject();
                }
                // Asset handles have no conversion above, so an object of the wrong class always
                // ends here.
                if (!found) return expected("a reference to " + typeName(type));
                target = found;
            }
            *handle = HandleBase(target, label ? label : handle->label());
            return {};
        }
        case TypeKind::List:
        case TypeKind::Record: return "cannot be written as one value";
    }
    return "cannot be written";
}

}  // namespace zuvy
