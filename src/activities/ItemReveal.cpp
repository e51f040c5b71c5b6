#include "activities/ItemReveal.h"

namespace zuvy {

void revealNextItem(const std::vector<Handle<SceneObject>>& items, int& current) {
    ++current;
    // A starting index configured below -1 must not reach in front of the list.
    if (current < 0 || current >= static_cast<int>(items.size())) return;
    items[static_cast<std::size_t>(current)]->setActive(true);
}

}  // namespace zuvy
