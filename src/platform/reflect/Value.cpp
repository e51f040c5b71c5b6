/*
 * Converts, prints and compares the contents of a Value. The conversions return nothing when the
 * held type does not fit, and matches builds on them so that numbers compare across int and float.
 * References are held as ids and looked up in ObjectTable at each use, so one whose object is gone
 * behaves like none.
 */
#include "platform/reflect/Value.h"

#include <cmath>
#include <sstream>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

std::optional<float> Value::asFloat() const {
    if (auto* f = std::get_if<float>(&v_)) return *f;
    // Large ints can lose precision here, since a float holds whole numbers exactly only up to
    // 16777216.
    if (auto* i = std::get_if<int>(&v_)) return static_cast<float>(*i);
    return std::nullopt;
}

std::optional<int> Value::asInt() const {
    if (auto* i = std::get_if<int>(&v_)) return *i;
    if (auto* f = std::get_if<float>(&v_)) {
        // 3.0 gives 3 and 3.5 gives nothing. The bound is tested before the cast because
        // converting a float outside int's range is undefined; it also turns away infinity, and
        // NaN already fails the first test.
        if (std::floor(*f) == *f && std::abs(*f) < 2e9f) return static_cast<int>(*f);
    }
    return std::nullopt;
}

Object* Value::asObject() const {
    if (auto* r = std::get_if<RefValue>(&v_)) return ObjectTable::resolve(r->id);
    return nullptr;
}

std::string Value::describe() const {
    std::ostringstream out;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                out << "none";
            } else if constexpr (std::is_same_v<T, bool>) {
                out << (v ? "true" : "false");
            } else if constexpr (std::is_same_v<T, std::string>) {
                // Quotes keep the string "3" apart from the number 3 in messages.
                out << '"' << v << '"';
            } else if constexpr (std::is_same_v<T, Vec3>) {
                out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
            } else if constexpr (std::is_same_v<T, Color>) {
                out << "rgba(" << v.r << ", " << v.g << ", " << v.b << ", " << v.a << ')';
            } else if constexpr (std::is_same_v<T, RefValue>) {
                Object* o = ObjectTable::resolve(v.id);
                if (!o) {
                    out << "none";
                } else if (auto* so = dynamic_cast<SceneObject*>(o)) {
                    out << so->name();
                } else if (auto* c = dynamic_cast<Component*>(o)) {
                    out << c->gameObject().name() << " (" << c->className() << ')';
                } else {
                    out << "object";
                }
            } else {
                out << v;
            }
        },
        v_);
    return out.str();
}

bool Value::matches(const Value& other, float tolerance) const {
    auto a = asFloat();
    auto b = other.asFloat();
    // The tolerance is inclusive, and an int may match a float: 3 and 3.05 match at 0.1.
    if (a && b) return std::abs(*a - *b) <= tolerance;
    // Measures the distance between the points, not each axis: (0, 0, 0) and (0.3, 0.4, 0) are 0.5
    // apart and do not match at 0.4.
    if (is<Vec3>() && other.is<Vec3>()) return glm::length(as<Vec3>() - other.as<Vec3>()) <= tolerance;
    if (is<RefValue>() && other.is<RefValue>()) return asObject() == other.asObject();
    // An empty reference and "none" are the same thing.
    if ((is<RefValue>() && other.isNone()) || (isNone() && other.is<RefValue>()))
        return asObject() == nullptr && other.asObject() == nullptr;
    // What is left must hold the same type and be exactly equal; colours get no tolerance.
    return v_ == other.v_;
}

}  // namespace zuvy
