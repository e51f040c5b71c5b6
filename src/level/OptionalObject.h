#pragma once

#include <string>

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace zuvy {

// Shows or hides an object that only some levels have (a chaser, a camera
// of the maze or hurdle levels, a cut-scene rig). A missing one is skipped
// with one log line naming `what`, so the steps after it still run. Returns
// whether the object was there.
bool switchOptional(const Handle<SceneObject>& object, bool shown, const std::string& what);

// Shows or hides an object every level has (a panel, a button): a missing
// one is a missing reference, as any other broken wiring of the scene.
void setShown(const Handle<SceneObject>& object, bool shown);
void setShown(const Handle<Button>& button, bool shown);

// The line logged for a missing optional object.
void logSkipped(const std::string& what);

}  // namespace zuvy
