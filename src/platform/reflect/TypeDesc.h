#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"

namespace zuvy {

class SceneObject;
class Component;
class DataAsset;

enum class TypeKind {
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Colour,
    TextureName,
    SpriteName,
    Reference,
    List,
    Record
};

// What a handle field may point at.
enum class HandleTarget { ToObject, ToComponent, ToAsset };

// The description of a field type, enough for the scene loader, copies and
// the scenario runner to read and write values without knowing the C++ type.
struct TypeDesc {
    TypeKind kind;
    std::string name;                       // as messages show it: "int", "Image", "list of Activity"
    std::type_index target = typeid(void);  // Handle: the target class; Record: the record
    HandleTarget handleTarget = HandleTarget::ToObject;
    bool (*accepts)(const Object*) = nullptr;  // Handle: is this object of the target class?
    const TypeDesc* element = nullptr;         // List: the element type
    std::size_t (*size)(const void* list) = nullptr;
    void* (*at)(void* list, std::size_t index) = nullptr;
    void (*resize)(void* list, std::size_t size) = nullptr;
    void (*assign)(void* dst, const void* src) = nullptr;  // copy a value of this type
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};


namespace detail {
template <class T>
TypeDesc makeTypeDesc();
}

// The one TypeDesc of a C++ field type. Anything that is not a scalar, a
// resource, a handle or a list is a record and must be registered.
template <class T>
const TypeDesc& typeOf() {
    static const TypeDesc desc = detail::makeTypeDesc<T>();
    return desc;
}

namespace detail {
template <class T>
TypeDesc makeTypeDesc() {
    TypeDesc d{TypeKind::Record, ""};
    d.assign = [](void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); };
    if constexpr (std::is_same_v<T, bool>) {
        d.kind = TypeKind::Bool, d.name = "bool";
    } else if constexpr (std::is_same_v<T, int>) {
        d.kind = TypeKind::Int, d.name = "int";
    } else if constexpr (std::is_same_v<T, float>) {
        d.kind = TypeKind::Float, d.name = "float";
    } else if constexpr (std::is_same_v<T, std::string>) {
        d.kind = TypeKind::String, d.name = "string";
    } else if constexpr (std::is_same_v<T, Vec2>) {
        d.kind = TypeKind::Vector2, d.name = "vector2";
    } else if constexpr (std::is_same_v<T, Vec3>) {
        d.kind = TypeKind::Vector3, d.name = "vector3";
    } else if constexpr (std::is_same_v<T, Color>) {
        d.kind = TypeKind::Colour, d.name = "colour";
    } else if constexpr (std::is_same_v<T, Texture>) {
        d.kind = TypeKind::TextureName, d.name = "texture";
    } else if constexpr (std::is_same_v<T, Sprite>) {
        d.kind = TypeKind::SpriteName, d.name = "sprite";
    } else if constexpr (IsHandle<T>::value) {
        using Target = typename IsHandle<T>::Target;
        d.kind = TypeKind::Reference;
        d.target = typeid(Target);
        d.accepts = [](const Object* o) { return dynamic_cast<const Target*>(o) != nullptr; };
        if constexpr (std::is_base_of_v<SceneObject, Target>) {
            d.handleTarget = HandleTarget::ToObject, d.name = "object";
        } else if constexpr (std::is_base_of_v<DataAsset, Target>) {
            d.handleTarget = HandleTarget::ToAsset;
        } else {
            d.handleTarget = HandleTarget::ToComponent;
        }
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        d.kind = TypeKind::List;
        d.element = &typeOf<E>();
        d.size = [](const void* l) { return static_cast<const T*>(l)->size(); };
        d.at = [](void* l, std::size_t i) -> void* { return &(*static_cast<T*>(l))[i]; };
        d.resize = [](void* l, std::size_t n) { static_cast<T*>(l)->resize(n); };
    } else {
        static_assert(std::is_class_v<T>, "field type is not supported by reflection");
        d.kind = TypeKind::Record;
        d.target = typeid(T);
    }
    return d;
}
}  // namespace detail

// Handle and record names need the registry, so they are looked up when asked.
std::string typeName(const TypeDesc& type);

}  // namespace zuvy
