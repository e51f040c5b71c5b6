#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/effects/ParticleEffect.h"

namespace zuvy {

// The lost cat. The girl bumping into it picks it up: the cat's owner comes
// out with a minimap icon, the carried-cat indicator shows and the cat
// itself is gone half a second later.
class CatManager : public Component {
public:
    Handle<SceneObject> Effect;  // shown on pickup; optional
    Handle<SceneObject> Model;   // hidden on pickup; optional
    Handle<ParticleEffect> SparklingEffect;
    Handle<SceneObject> CatImage;
    Handle<SceneObject> Girl;  // hidden until the cat is found
    Sprite Icon;               // the owner's minimap icon

    void onSceneBuilt() override;
    void onCollisionEntered(Collision& contact) override;
};

}  // namespace zuvy
