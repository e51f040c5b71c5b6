#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Value.h"

namespace zuvy {

// One named option of a path or rotate-by tween: a plain value, or for
// "path" a list of points or of transforms.
class TweenOption {
public:
    TweenOption(bool v) : v_(Value(v)) {}
    TweenOption(int v) : v_(Value(v)) {}
    TweenOption(float v) : v_(Value(v)) {}
    TweenOption(double v) : v_(Value(v)) {}
    TweenOption(const char* v) : v_(Value(v)) {}
    TweenOption(std::string v) : v_(Value(std::move(v))) {}
    TweenOption(Vec3 v) : v_(Value(v)) {}
    TweenOption(std::vector<Vec3> points) : v_(std::move(points)) {}
    TweenOption(const std::vector<Transform*>& transforms);
    TweenOption(std::vector<Handle<Transform>> transforms) : v_(std::move(transforms)) {}

    const Value* value() const { return std::get_if<Value>(&v_); }
    // The points of a path option (transforms at their world positions now);
    // nothing when the option holds a plain value.
    std::optional<std::vector<Vec3>> points() const;
    // What the option holds, for messages: "a number", "a list of points", ...
    std::string describe() const;

private:
    std::variant<Value, std::vector<Vec3>, std::vector<Handle<Transform>>> v_;
};

// Options by name: TweenOptions{{"path", points}, {"speed", 2.0f}, {"looptype", "loop"}}.
using TweenOptions = std::map<std::string, TweenOption, std::less<>>;

}  // namespace zuvy
