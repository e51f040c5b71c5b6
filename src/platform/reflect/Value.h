#pragma once

#include <optional>
#include <string>
#include <variant>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace zuvy {

// A reference held in a Value: the id of an engine object (empty = none).
struct RefValue {
    ObjectId id;
    friend bool operator==(const RefValue&, const RefValue&) = default;
};

// A field value or an operation argument as the data side sees it: scene
// files, buttons, animation events and scenarios all speak Values.
class Value {
public:
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Vec3, Color, RefValue>;

    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(static_cast<float>(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(Vec3 v) : v_(v) {}
    Value(Color v) : v_(v) {}
    Value(RefValue v) : v_(v) {}
    static Value ref(const Object* o) { return Value(RefValue{o ? o->id() : ObjectId{}}); }

    const Storage& storage() const { return v_; }
    bool isNone() const { return std::holds_alternative<std::monostate>(v_); }
    template <class T>
    bool is() const {
        return std::holds_alternative<T>(v_);
    }
    template <class T>
    const T& as() const {
        return std::get<T>(v_);
    }

    // Numeric views: an int reads as a float, a float with no fraction as an int.
    std::optional<float> asFloat() const;
    std::optional<int> asInt() const;
    Object* asObject() const;

    // "true", "12", "0.5", "\"text\"", "(1, 2, 3)", the object's name or "none".
    std::string describe() const;
    // Equality as checks see it: numbers within `tolerance`, the rest exact.
    bool matches(const Value& other, float tolerance = 1e-4f) const;

private:
    Storage v_;
};

}  // namespace zuvy
