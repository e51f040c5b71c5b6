#pragma once

#include <string>

#include "platform/core/Math.h"

namespace zuvy {

// Numbers and vectors as log lines show them: "0.5", "(1, 0, 2)".
std::string shapeText(float value);
std::string shapeText(const Vec2& value);
std::string shapeText(const Vec3& value);

}  // namespace zuvy
