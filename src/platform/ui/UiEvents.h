#pragma once

#include <string>

#include "platform/core/Math.h"

namespace zuvy {

class Button;
class Slider;
class UiGraphic;

// Whether a press reached its control, and if not, why.
struct PressResult {
    bool pressed = false;
    std::string reason;  // "'Canvas/Menu/Play' is not shown", ...
    explicit operator bool() const { return pressed; }
};

// Where a pointer click landed and what it did there. `hit` is valid for
// the current frame only.
struct PointerClick {
    UiGraphic* hit = nullptr;
    PressResult press;
};

// The one way presses reach the UI. The window and the scenario runner both
// come through here, so a press behaves the same for a player and a test.
class UiEvents {
public:
    // Runs the button's on-click bindings when the button is shown (its
    // object is active in the hierarchy), enabled and interactable.
    static PressResult press(Button& button);

    // The topmost shown raycast target under the point, or nullptr.
    static UiGraphic* hitTest(const Vec2& screenPos, const Vec2& screenSize);

    // Presses the button that owns the topmost target under the point (the
    // target's own object or its nearest parent with a button). A target
    // without a button still swallows the click.
    static PointerClick pointerClick(const Vec2& screenPos, const Vec2& screenSize);

    // Moves the slider under the point to the pointer's place along it,
    // under the same rule as a press.
    static PressResult pointerDrag(const Vec2& screenPos, const Vec2& screenSize);
};

}  // namespace zuvy
