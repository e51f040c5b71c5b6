/*
 * Places an element in its parent's pixel rectangle and registers the fields for reflection.
 */
#include "platform/ui/UiRect.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

ScreenRect UiRect::placeIn(const ScreenRect& parent, float scale) const {
    const Vec2 parentSize = parent.size();
    const Vec2 lowAnchor = parent.min + anchorMin * parentSize;
    const Vec2 highAnchor = parent.min + anchorMax * parentSize;
    // Only the reference units are scaled; the anchor span is already in pixels. Anchors 0 and 1
    // in a parent 400 wide, with sizeDelta -20 at scale 2, give 400 - 40 = 360.
    const Vec2 size = (highAnchor - lowAnchor) + sizeDelta * scale;
    const Vec2 reference = lowAnchor + (highAnchor - lowAnchor) * pivot;
    const Vec2 pivotPoint = reference + anchoredPosition * scale;
    ScreenRect r;
    r.min = pivotPoint - size * pivot;
    r.max = r.min + size;
    return r;
}

ZUVY_REGISTER(UiRect) {
    cls.base<Component>()
        .field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("anchoredPosition", &UiRect::anchoredPosition)
        .field("sizeDelta", &UiRect::sizeDelta);
}

}  // namespace zuvy
