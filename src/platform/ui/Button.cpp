/*
 * Picks the tint for the button's state, runs its click bindings and registers its fields by name
 * for reflection.
 */
#include "platform/ui/Button.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

Color Button::tint(bool held) const {
    if (!colorTransition) return Color{};
    // Tested before the held state, so a disabled button shows its disabled colour even under a
    // pressed pointer.
    if (!interactable) return disabledColor;
    return held ? pressedColor : normalColor;
}

void Button::runOnClick() const { runBindings(onClick, *this, "onClick"); }

ZUVY_REGISTER(Button) {
    cls.base<Component>()
        .field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("colorTransition", &Button::colorTransition)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor);
}

}  // namespace zuvy
