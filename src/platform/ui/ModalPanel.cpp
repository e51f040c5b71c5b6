/*
 * Works out which panel is in charge: topmost reads a list of drawn graphics passed in by the
 * caller, while anyShown scans the shared handle list that onCreate fills.
 */
#include "platform/ui/ModalPanel.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiLayout.h"

namespace zuvy {

ModalPanel* ModalPanel::topmost(const std::vector<UiDrawItem>& shown) {
    // Drawn last means on top, so the search runs backwards; climbing the parents lets a graphic
    // deep inside a panel find it, innermost panel first.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        for (SceneObject* o = &it->graphic->gameObject(); o; o = o->parent())
            if (auto* panel = o->getComponent<ModalPanel>(); panel && panel->isLive()) return panel;
    return nullptr;
}

void ModalPanel::onCreate() {
    // Dropping emptied handles here keeps the list from growing as scenes come and go.
    std::erase_if(made_, [](const Handle<ModalPanel>& h) { return !h.get(); });
    made_.emplace_back(this);
}

bool ModalPanel::anyShown() {
    return std::any_of(made_.begin(), made_.end(), [](const Handle<ModalPanel>& h) {
        const ModalPanel* panel = h.get();
        return panel && panel->isLive() && panel->gameObject().activeInHierarchy();
    });
}

bool ModalPanel::holds(const SceneObject& object) const {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o == &gameObject()) return true;
    return false;
}

ZUVY_REGISTER(ModalPanel) {
    cls.base<Component>().field("firstChoice", &ModalPanel::firstChoice).resetStatics([] {
        ModalPanel::made_.clear();
    });
}

}  // namespace zuvy
