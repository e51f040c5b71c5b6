#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/effects/ParticleEffect.h"

namespace zuvy {

// The food stall of a delivery. The girl's first visit picks up the food
// and brings out the hungry people of the GiveFoodManager, each with a
// minimap icon; the stall's own trigger goes off, so it is visited once.
class StallDetector : public Component {
public:
    Handle<SceneObject> FoodImage;
    Handle<ParticleEffect> stallEffect;

    void onSceneBuilt() override;
    void onTriggerEntered(Collider& other) override;
};

}  // namespace zuvy
