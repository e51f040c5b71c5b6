#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/minimap/MiniMapEntity.h"

namespace zuvy {

// The overlay's entry for one registered object, on the icon object the
// overlay made for it. Deactivating the icon object hides the icon.
class MiniMapIcon : public Component {
public:
    Handle<SceneObject> owner;
    MiniMapEntity entity;
};

}  // namespace zuvy
