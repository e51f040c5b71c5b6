#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace zuvy {

// The root of a user interface. Its elements are laid out in reference
// units (1280x720 unless set) and scaled to the screen, so a layout made
// for one window size keeps its proportions on another. A canvas always
// covers the whole screen; canvases are not nested.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    // Canvases with a higher order are drawn over (and hit before) the others.
    int sortOrder = 0;

    // Pixels per reference unit on a screen of `screenSize` pixels: as large
    // as lets the whole reference area fit, so that on any window shape (a
    // phone held upright, a short wide window) the screen holds at least the
    // reference area. A layout that does not overlap at the reference size
    // then overlaps nowhere: elements anchored apart only move further apart.
    float scaleFor(const Vec2& screenSize) const;
};

}  // namespace zuvy
