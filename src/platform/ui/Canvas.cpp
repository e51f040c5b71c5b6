/*
 * Works out a canvas's scale for a screen size and registers its fields.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

float Canvas::scaleFor(const Vec2& screenSize) const {
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0 && screenSize.x > 0 && screenSize.y > 0)) return 1;
    // The smaller ratio keeps the whole reference area on screen: 1000x500 on 2000x800 gives 1.6,
    // not 2.
    return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
}

ZUVY_REGISTER(Canvas) {
    cls.base<Component>()
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("sortOrder", &Canvas::sortOrder);
}

}  // namespace zuvy
