#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiBinding.h"

namespace zuvy {

// A pressable control. Pressing goes through UiEvents, which checks that
// the button can be reached; the button itself only holds what a press does.
class Button : public Component {
public:
    bool interactable = true;
    std::vector<UiBinding> onClick;

    // Optional tint of the button's look per state, for the front end.
    bool colorTransition = false;
    Color normalColor;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // The tint to draw with, white when transitions are off. `held`: the
    // pointer is down on this button.
    Color tint(bool held) const;

    // Runs the on-click bindings without any check. UiEvents::press is how
    // a player's press arrives.
    void runOnClick() const;
};

}  // namespace zuvy
