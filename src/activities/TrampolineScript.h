#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "story/LevelController.h"

namespace zuvy {

// The trampoline. In the bouncing level every landing on it adds its share
// to the level meter and a full meter wins; in the bully chase a landing
// only switches its highlight off. Its trigger, where a scene gives it one,
// wins the level on the spot. The bounce itself is the BouncePad's job.
class TrampolineScript : public Component {
public:
    float fillRate = 0;
    Handle<zuvy::LevelController> LevelController;
    Handle<SceneObject> Effect;  // the highlight

    void onCollisionEntered(Collision& contact) override;
    void onTriggerEntered(Collider& other) override;

    // Ends the level as won; also callable by name.
    void EndActivity();
};

}  // namespace zuvy
