#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "story/LevelController.h"

namespace zuvy {

// A point the girl has to reach past the obstacles. Reaching it adds its
// share to the level meter; a full meter wins the level at once.
class EvadePoint : public Component {
public:
    float fillRate = 0;
    Handle<zuvy::LevelController> LevelController;
    Handle<SceneObject> AI;     // hidden when the level is won
    Handle<SceneObject> Model;  // hidden when reached; optional

    // It waits for the girl and does nothing else.
    void onFirstFrame() override {}
    void onFrame() override {}
    void onCollisionEntered(Collision& contact) override;

    // Hides AI and ends the level as won; also callable by name.
    void EndActivity();
};

}  // namespace zuvy
