/*
 * Each frame, and at once on a toggle, sets the button active when no modal panel is shown, and
 * the controls active when, besides that, they are not folded.
 */
#include "presentation/FoldedControls.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/ui/ModalPanel.h"

namespace zuvy {

void FoldedControls::Toggle() {
    folded = !folded;
    show(ModalPanel::anyShown());
}

void FoldedControls::onFrame() { show(ModalPanel::anyShown()); }

void FoldedControls::show(bool panelUp) {
    // activeSelf() equal to panelUp is the wrong state, so setActive runs only on a change; an
    // empty handle is skipped.
    if (SceneObject* t = toggle.get(); t && t->activeSelf() == panelUp) t->setActive(!panelUp);
    const bool open = !panelUp && !folded;
    for (const Handle<SceneObject>& c : content)
        if (SceneObject* o = c.get(); o && o->activeSelf() != open) o->setActive(open);
}

ZUVY_REGISTER(FoldedControls) {
    using F = FoldedControls;
    cls.base<Component>()
        .field("toggle", &F::toggle)
        .field("content", &F::content)
        .field("folded", &F::folded)
        .op("Toggle", &F::Toggle);
}

}  // namespace zuvy
