#pragma once

#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

// The two minimap moves of the delivery activities, through the overlay the
// story sequencer keeps on its `Minimap` object.

// Deactivates the icon the overlay made for `owner`; an owner without one is
// left alone. A level with no overlay logs one line and goes on.
void hideMiniMapIcon(const SceneObject& owner);

// Puts `object` on the minimap with `icon`, seen from anywhere in the level.
void giveMiniMapIcon(SceneObject& object, const Sprite& icon);

}  // namespace zuvy
