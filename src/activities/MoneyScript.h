#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/effects/ParticleEffect.h"
#include "story/LevelController.h"

namespace zuvy {

// Money dropped by a cash boy. Collecting it adds its share to the level
// meter; a full meter starts the marble-throw activity's win sequence.
class MoneyScript : public Component {
public:
    float fillRate = 0;
    Handle<zuvy::LevelController> LevelController;
    Handle<SceneObject> Effect;  // shown when collected; optional
    Handle<SceneObject> Model;   // the visible money, hidden when collected; optional
    Handle<ParticleEffect> SparklingEffect;

    void onCollisionEntered(Collision& contact) override;

    // Ends the level as won. Collecting does not call it; it is there to be
    // called by name (an animation event, a button).
    void EndActivity();
};

}  // namespace zuvy
