#include "menu/levelupdation.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/store/Store.h"

namespace zuvy {

SceneObject& levelupdation::page(int index) const {
    if (index >= static_cast<int>(levels.size()))
        throw std::out_of_range("levelupdation on '" + gameObject().name() + "' needs " + std::to_string(kPageCount) +
                                " pages, has " + std::to_string(levels.size()));
    return *levels[static_cast<std::size_t>(index)];
}

void levelupdation::hideAll() {
    for (int i = 0; i < kPageCount; ++i) page(i).setActive(false);
}

void levelupdation::showOnly(int index) {
    hideAll();
    page(index).setActive(true);
}

int levelupdation::firstShownPage() const {
    for (int i = 0; i < kPageCount; ++i)
        if (page(i).activeInHierarchy()) return i;
    return -1;
}

void levelupdation::onEnable() {
    hideAll();
    const int next = engine().store().getInt("LevelCompleted", 0);
    // Past the fourteenth level there is no next level's page; opening on
    // none would leave a player who has finished nothing to replay, so the
    // last page shows. A negative count (a damaged profile) opens no page
    // rather than reading outside the list.
    if (next >= 0) page(std::min(next, kPageCount - 1)).setActive(true);
}

void levelupdation::nextt() {
    const int shown = firstShownPage();
    if (shown < 0) return;
    showOnly(shown == kPageCount - 1 ? 0 : shown + 1);
}

void levelupdation::previouss() {
    const int shown = firstShownPage();
    if (shown < 0) return;
    showOnly(shown == 0 ? kPageCount - 1 : shown - 1);
}

ZUVY_REGISTER(levelupdation) {
    cls.base<Component>()
        .field("levels", &levelupdation::levels)
        .op("nextt", &levelupdation::nextt)
        .op("previouss", &levelupdation::previouss);
}

}  // namespace zuvy
