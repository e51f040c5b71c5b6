#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/ScreenRect.h"

namespace zuvy {

// Where a UI element sits inside its parent's rectangle. The anchors are
// fractions of the parent (equal anchors pin a point, different ones
// stretch with the parent); the pivot is the fraction of the element that
// sits on the anchored position. Position and size deltas are in the
// canvas's reference units. An element without a UiRect fills its parent.
class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // This element's rectangle inside `parent`, both in pixels, at `scale`
    // pixels per reference unit.
    ScreenRect placeIn(const ScreenRect& parent, float scale) const;
};

}  // namespace zuvy
