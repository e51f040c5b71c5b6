#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/effects/ParticleEffect.h"
#include "story/LevelController.h"

namespace zuvy {

// A fruit hanging ready to be picked. Picking it adds its share to the
// level meter and shows the next fruit of the FruitManager; a full meter
// starts the win cut-scene.
class FruitScript : public Component {
public:
    float fillRate = 0;
    Handle<zuvy::LevelController> LevelController;
    Handle<SceneObject> Effect;  // shown when picked; optional
    Handle<SceneObject> Model;   // the visible fruit, hidden when picked; optional
    Handle<ParticleEffect> SparklingEffect;

    void onCollisionEntered(Collision& contact) override;

    // Ends the level as won. Picking does not call it; it is there to be
    // called by name (an animation event, a button).
    void EndActivity();
};

}  // namespace zuvy
