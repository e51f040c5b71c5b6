#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

float Canvas::scaleFor(const Vec2& screenSize) const {
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0 && screenSize.x > 0 && screenSize.y > 0)) return 1;
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1.
    const float byWidth = std::log2(screenSize.x / referenceResolution.x);
    const float byHeight = std::log2(screenSize.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

ZUVY_REGISTER(Canvas) {
    cls.base<Component>()
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortOrder", &Canvas::sortOrder);
}

}  // namespace zuvy
