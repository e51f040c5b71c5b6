/*
 * Shows a box as open while deliveries run and closes it a set time after the last has ended.
 * beginDelivery() and endDelivery() keep a count, onFrame() runs down the wait, and show() swaps
 * the two objects.
 */
#include "platform/ui/CurrencyBoxManager.h"

#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/scene/Scene.h"

namespace zuvy {

void CurrencyBoxManager::beginDelivery() {
    ++deliveries_;
    // Cancels a close still pending from the delivery before.
    closeIn_ = -1;
    show(true);
}

void CurrencyBoxManager::endDelivery() {
    // A surplus end cannot push the count below 0, but it restarts the wait if the box is still
    // open.
    if (deliveries_ > 0) --deliveries_;
    if (deliveries_ == 0 && open_) {
        closeIn_ = closingTime;
        closeAskedInFrame_ = engine().clock().frameCount();
    }
}

void CurrencyBoxManager::onFrame() {
    // The wait starts with the frame after the last arrival, whichever of
    // the two components the frame reaches first.
    const Clock& clock = engine().clock();
    // A wait of exactly 0 still counts as pending, so a closing time of 0 closes the box on the
    // next frame.
    if (closeIn_ < 0 || clock.frameCount() == closeAskedInFrame_) return;
    closeIn_ -= clock.deltaTime();
    if (closeIn_ <= 0) {
        closeIn_ = -1;
        show(false);
    }
}

void CurrencyBoxManager::show(bool open) {
    open_ = open;
    if (SceneObject* o = openBox.get()) o->setActive(open);
    if (SceneObject* o = closedBox.get()) o->setActive(!open);
}

CurrencyBoxManager* CurrencyBoxManager::findLive() {
    for (Scene* scene : Engine::current().scenes().loadedScenes())
        for (const auto& root : scene->roots())
            for (CurrencyBoxManager* m : root->getComponentsInChildren<CurrencyBoxManager>())
                if (m->isLive()) return m;
    return nullptr;
}

ZUVY_REGISTER(CurrencyBoxManager) {
    cls.base<Component>()
        .field("closingTime", &CurrencyBoxManager::closingTime)
        .field("openBox", &CurrencyBoxManager::openBox)
        .field("closedBox", &CurrencyBoxManager::closedBox);
}

}  // namespace zuvy
