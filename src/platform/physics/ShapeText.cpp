/*
 * Turns floats and vectors into text through a default stream, which keeps six significant digits
 * and drops trailing zeros: 1.0 gives "1".
 */
#include "platform/physics/ShapeText.h"
#include "platform/core/Joined.h"

#include <sstream>

namespace zuvy {

std::string shapeText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string shapeText(const Vec2& value) { return joined({"(", shapeText(value.x), ", ", shapeText(value.y), ")"}); }

std::string shapeText(const Vec3& value) {
    return joined({"(", shapeText(value.x), ", ", shapeText(value.y), ", ", shapeText(value.z), ")"});
}

}  // namespace zuvy
