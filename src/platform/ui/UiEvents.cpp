/*
 * Turns a screen point into a button press or a slider move. Both pointerClick and pointerDrag
 * start from hitTest, climb from the graphic hit to the nearest object holding a Button or Slider,
 * and put that control through reach, which allows the action or gives the reason against it. A
 * direct call to press applies the same check without a pointer.
 */
#include "platform/ui/UiEvents.h"

#include <sstream>

#include "platform/core/Joined.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiLayout.h"

namespace zuvy {

namespace {

// The press rule shared by every control.
PressResult reach(const Component& control, bool interactable) {
    const std::string who = joined({"'", control.gameObject().path(), "'"});
    // The first check that fails gives the reason, so a control both hidden and disabled reports
    // only that it is not shown.
    if (!control.gameObject().activeInHierarchy()) return {false, who + " is not shown"};
    if (!control.enabled()) return {false, who + " has its " + control.className() + " disabled"};
    if (!interactable) return {false, who + " is not interactable"};
    return {true, {}};
}

std::string at(const Vec2& p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

}  // namespace

PressResult UiEvents::press(Button& button) {
    PressResult result = reach(button, button.interactable);
    // The result is settled before the bindings run, so a click that hides its own button still
    // counts as pressed.
    if (result) button.runOnClick();
    return result;
}

UiGraphic* UiEvents::hitTest(const Vec2& screenPos, const Vec2& screenSize) {
    const std::vector<UiDrawItem> items = UiLayout::shownGraphics(screenSize);
    const ModalPanel* modal = ModalPanel::topmost(items);
    // Drawn last lies on top, so the search runs backwards; graphics that are not raycast targets
    // let the point through.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->graphic->raycastTarget && it->rect.contains(screenPos)) {
            // Beside a shown panel a click lands on the panel, and presses nothing.
            if (modal && !modal->holds(it->graphic->gameObject())) return modal->gameObject().getComponent<UiGraphic>();
            return it->graphic;
        }
    return nullptr;
}

PointerClick UiEvents::pointerClick(const Vec2& screenPos, const Vec2& screenSize) {
    PointerClick click;
    click.hit = hitTest(screenPos, screenSize);
    if (!click.hit) {
        click.press.reason = "nothing to press at " + at(screenPos);
        return click;
    }
    Button* button = click.hit->gameObject().getComponentInParent<Button>();
    if (!button) {
        click.press.reason = joined({"'", click.hit->gameObject().path(), "' is not a button"});
        return click;
    }
    click.press = press(*button);
    return click;
}

PressResult UiEvents::pointerDrag(const Vec2& screenPos, const Vec2& screenSize) {
    UiGraphic* hit = hitTest(screenPos, screenSize);
    Slider* slider = hit ? hit->gameObject().getComponentInParent<Slider>() : nullptr;
    if (!slider) return {false, "no slider at " + at(screenPos)};
    PressResult result = reach(*slider, slider->interactable);
    if (!result) return result;
    const auto rect = UiLayout::screenRect(slider->gameObject(), screenSize);
    const float width = rect ? rect->size().x : 0;
    // Measured along the slider's own rectangle, not the graphic hit: a bar from x 100 to 300 with
    // the pointer at 150 gives 0.25. A missing or zero-width rectangle gives 0.
    slider->setNormalizedValue(width > 0 ? (screenPos.x - rect->min.x) / width : 0);
    return result;
}

}  // namespace zuvy
