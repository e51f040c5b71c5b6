#pragma once

#include <string>
#include <vector>

#include "activities/KidType.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "story/LevelController.h"

namespace zuvy {

// A kid walking a closed loop. Running into it scares it (or bursts its
// balloon), adds its share to the level meter and stops it; a full meter
// ends the level as won.
class AIMovement : public Component {
public:
    // The loop's points; the first entry is not used, the kid's own
    // position stands in for it.
    std::vector<Handle<Transform>> Waypoints;
    float MoveSpeed = 1;
    zuvy::KidType kidType = zuvy::KidType::WithBaloon;
    float fillRate = 0.2f;
    Handle<SceneObject> balloon;
    Handle<SceneObject> balloonEffect;
    Handle<zuvy::LevelController> levelController;
    Handle<Animator> anim;  // its own, fetched at the first frame

    void onFirstFrame() override;
    void onTriggerEntered(Collider& other) override;

    std::string kidTypeName() const;
    std::string setKidTypeName(const std::string& name);
};

}  // namespace zuvy
