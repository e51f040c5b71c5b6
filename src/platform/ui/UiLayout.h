#pragma once

#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/ScreenRect.h"

namespace zuvy {

class SceneObject;
class UiGraphic;

// A graphic to draw this frame and where. Valid until the scene changes.
struct UiDrawItem {
    UiGraphic* graphic = nullptr;
    ScreenRect rect;
    // Reference units to pixels here: the canvas's scale times the local
    // scales of the element and its parents (a pulsing counter grows its
    // label with it).
    float scale = 1;
};

// Turns the UI tree into screen rectangles. The window draws from it and
// the pointer is hit-tested against it, so both see the same layout. An
// element's transform scale grows or shrinks it about its pivot, children
// and their offsets included.
class UiLayout {
public:
    // Every shown, enabled graphic of the loaded scenes in drawing order:
    // canvases by sort order, then parents before children and earlier
    // siblings before later ones. Later items are drawn over earlier ones.
    static std::vector<UiDrawItem> shownGraphics(const Vec2& screenSize);

    // Where `object` sits on a screen of that size, or nothing when it is
    // not inside a canvas.
    static std::optional<ScreenRect> screenRect(const SceneObject& object, const Vec2& screenSize);

    // How much the canvas holding `object` scales its contents (1 outside a
    // canvas). A canvas fits its reference resolution into the safe area,
    // not the whole screen: with a notch every element shrinks alike, so
    // what fits apart without insets stays apart with them.
    static float scaleOf(const SceneObject& object, const Vec2& screenSize);
};

}  // namespace zuvy
