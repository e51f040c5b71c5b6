#include "activities/MarbleCollection.h"

#include "activities/ItemReveal.h"
#include "activities/LevelMeter.h"
#include "activities/MarbleManager.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "story/ActivityController.h"

namespace zuvy {

void MarbleCollection::onCollisionEntered(Collision& contact) {
    const SceneObject* other = contact.gameObject.get();
    if (!other || !other->compareTag("Player")) return;

    playEffect(&AudioClipsSource::PickItemSound);
    MarbleManager& manager = *MarbleManager::Instance;
    revealNextItem(manager.AllMarbles, manager.currentMarble);
    // No once-only guard: every marble taken on a full meter asks for the
    // cut-scene again.
    if (fillLevelMeter(*LevelController, fillRate)) ActivityController::Instance->ActivateEndCutCam();

    SparklingEffect->stop();
    // Off at once, so that the same marble cannot be counted twice.
    if (auto* collider = gameObject().getComponent<SphereCollider>()) collider->setEnabled(false);
    if (SceneObject* effect = Effect.get()) effect->setActive(true);
    // The marble vanishes while its effect plays out.
    if (auto* renderer = gameObject().getComponent<MeshRenderer>()) renderer->setEnabled(false);
    engine().scenes().destroyObject(&gameObject(), 0.5f);
}

ZUVY_REGISTER(MarbleCollection) {
    cls.field("fillRate", &MarbleCollection::fillRate)
        .field("LevelController", &MarbleCollection::LevelController)
        .field("Effect", &MarbleCollection::Effect)
        .field("SparklingEffect", &MarbleCollection::SparklingEffect);
}

}  // namespace zuvy
