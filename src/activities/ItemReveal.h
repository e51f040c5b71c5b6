#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

// One pickup of a manager's sequence was taken: moves the manager's index on
// and shows the item it now points at. Past the end of the list the index
// keeps growing and nothing is shown.
void revealNextItem(const std::vector<Handle<SceneObject>>& items, int& current);

}  // namespace zuvy
