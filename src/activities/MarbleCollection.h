#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/effects/ParticleEffect.h"
#include "story/LevelController.h"

namespace zuvy {

// A marble waiting to be picked up. The girl running into it takes it:
// its share goes into the level meter, the next marble of the MarbleManager
// shows, and a full meter starts the win cut-scene.
class MarbleCollection : public Component {
public:
    float fillRate = 0;  // share of the meter this marble is worth
    Handle<zuvy::LevelController> LevelController;
    Handle<SceneObject> Effect;  // shown when picked; optional
    Handle<ParticleEffect> SparklingEffect;

    void onCollisionEntered(Collision& contact) override;
};

}  // namespace zuvy
