#pragma once

#include <string>

#include "platform/core/Math.h"

namespace zuvy {

// Numbers and vectors as log lines, messages and recordings write them:
// the shortest text that reads back as the very same float ("0.5",
// "0.1", "1e+20"), and vectors as "(1, 0, 2)".
std::string numberText(float value);
std::string vectorText(const Vec2& value);
std::string vectorText(const Vec3& value);

}  // namespace zuvy
