#include "platform/core/NumberText.h"

#include <system_error>

#include "platform/core/CharConv.h"
#include "platform/core/Joined.h"

namespace zuvy {

std::string numberText(float value) {
    // 32 characters hold any float's shortest form, so the conversion
    // cannot run out of room.
    char buffer[32];
    const auto [end, ec] = toChars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

std::string vectorText(const Vec2& value) { return joined({"(", numberText(value.x), ", ", numberText(value.y), ")"}); }

std::string vectorText(const Vec3& value) {
    return joined({"(", numberText(value.x), ", ", numberText(value.y), ", ", numberText(value.z), ")"});
}

}  // namespace zuvy
