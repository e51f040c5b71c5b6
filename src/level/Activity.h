#pragma once

#include <string>

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace zuvy {

// The objects and texts of one level's activity; the sequencer holds one per
// level, indexed by the level (or challenge) number.
struct Activity {
    Handle<SceneObject> ActivityObject;
    std::string ActivityDescription;
    Handle<Transform> ActivityPosition;
    Handle<SceneObject> Enemy;
    Handle<SceneObject> StartCutCam;
    Handle<SceneObject> WinCutCam;
    Handle<SceneObject> LoseCutCam;

    Activity() = default;
    Activity(Handle<SceneObject> activityObject, std::string activityDescription)
        : ActivityObject(std::move(activityObject)), ActivityDescription(std::move(activityDescription)) {}
};

}  // namespace zuvy
