#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

// How one object shows on the minimap: the settings handed to the overlay
// when the object registers.
struct MiniMapEntity {
    bool showDetails = false;
    Sprite icon;
    bool rotateWithObject = true;
    Vec3 upAxis{0, 1, 0};
    float rotation = 0;  // degrees, clockwise on the map
    Vec2 size{20, 20};   // pixels
    // Kept on the map's edge while within `clampDist` world units; beyond
    // that, or without clamping, an icon off the map is not drawn.
    bool clampInBorder = true;
    float clampDist = 100;
    std::vector<Handle<SceneObject>> mapObjects;
    Color color;  // tints the icon
};

}  // namespace zuvy
