#include "platform/ui/ModalPanel.h"

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiLayout.h"

namespace zuvy {

ModalPanel* ModalPanel::topmost(const std::vector<UiDrawItem>& shown) {
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        for (SceneObject* o = &it->graphic->gameObject(); o; o = o->parent())
            if (auto* panel = o->getComponent<ModalPanel>(); panel && panel->isLive()) return panel;
    return nullptr;
}

bool ModalPanel::anyShown() {
    for (Scene* scene : Engine::current().scenes().loadedScenes())
        for (const auto& root : scene->roots())
            for (ModalPanel* panel : root->getComponentsInChildren<ModalPanel>())
                if (panel->isLive() && panel->gameObject().activeInHierarchy()) return true;
    return false;
}

bool ModalPanel::holds(const SceneObject& object) const {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o == &gameObject()) return true;
    return false;
}

ZUVY_REGISTER(ModalPanel) { cls.base<Component>().field("firstChoice", &ModalPanel::firstChoice); }

}  // namespace zuvy
