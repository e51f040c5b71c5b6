/*
 * Handles the pickup when an object tagged "Player" collides with the cat. One contact plays the
 * sound, brings out the owner with her icon, swaps the cat's visuals and schedules its removal.
 */
#include "activities/CatManager.h"

#include "activities/MiniMapIcons.h"
#include "activities/RequiredComponent.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void CatManager::onSceneBuilt() { reportMissingOwnPart<BoxCollider>(*this, "BoxCollider"); }

void CatManager::onCollisionEntered(Collision& contact) {
    const SceneObject* other = contact.gameObject.get();
    if (!other || !other->compareTag("Player")) return;
    playEffect(&AudioClipsSource::PickItemSound);
    // Girl, CatImage and SparklingEffect are used without a check and must be set, unlike Effect
    // and Model below.
    Girl->setActive(true);
    giveMiniMapIcon(*Girl, Icon);
    CatImage->setActive(true);
    SparklingEffect->stop();
    // Turned off at once, so the cat cannot be bumped into again during its last half second.
    if (auto* collider = gameObject().getComponent<BoxCollider>()) collider->setEnabled(false);
    if (SceneObject* effect = Effect.get()) effect->setActive(true);
    if (SceneObject* model = Model.get()) model->setActive(false);
    engine().scenes().destroyObject(&gameObject(), 0.5f);
}

ZUVY_REGISTER(CatManager) {
    cls.field("Effect", &CatManager::Effect)
        .field("Model", &CatManager::Model)
        .field("SparklingEffect", &CatManager::SparklingEffect)
        .field("CatImage", &CatManager::CatImage)
        .field("Girl", &CatManager::Girl)
        .field("Icon", &CatManager::Icon);
}

}  // namespace zuvy
