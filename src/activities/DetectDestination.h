#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/effects/ParticleEffect.h"
#include "story/LevelController.h"

namespace zuvy {

// The glowing marker of a destination run. The girl stepping into it stops
// its glow and starts the win cut-scene at once. Its trigger stays on, so
// stepping in again asks for the cut-scene again.
class DetectDestination : public Component {
public:
    Handle<zuvy::LevelController> LevelController;  // kept for the scene; the marker itself does not use it
    Handle<ParticleEffect> glowEffect;

    void onSceneBuilt() override;
    void onTriggerEntered(Collider& other) override;
};

}  // namespace zuvy
