#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

// One icon to draw on the minimap this frame.
struct MiniMapMarker {
    Handle<SceneObject> owner;
    Sprite icon;
    Color color;
    // Pixels from the map's centre: x to the right (world +x), y up (world +z),
    // whatever way the camera looks.
    Vec2 position{0, 0};
    Vec2 size{20, 20};
    float rotation = 0;    // degrees, clockwise
    bool clamped = false;  // held on the edge of the map
};

}  // namespace zuvy
