#pragma once

#include <vector>

#include "platform/camera/CameraView.h"
#include "platform/core/Math.h"

namespace zuvy {
class SceneObject;
}

namespace zuvy::frontend {

// The corners of the boxes round the shown, enabled renderers under
// `subjects` (their children included), in world space: what a picture of
// them must hold. Flat shapes more than 12 units across (lawns, floors)
// count as ground and are left out. Empty when nothing else draws.
std::vector<Vec3> cornersOfShapes(const std::vector<const SceneObject*>& subjects);

// The view moved, keeping the direction it looks in, until the points fill
// a picture of that aspect (width over height) with a little room round
// them, centred in it.
CameraView framedOn(const CameraView& view, const std::vector<Vec3>& points, float aspect);

}  // namespace zuvy::frontend
