/*
 * Handles the player's collision with a fruit: the next fruit is revealed, the share goes into the
 * level meter, and a full meter asks the ActivityController for the end cut-scene. The index of
 * the last revealed fruit lives in the shared FruitManager, so the fruits advance one common
 * sequence whichever is touched. EndActivity is a separate way out that ends the level directly.
 */
#include "activities/FruitScript.h"

#include "activities/FruitManager.h"
#include "activities/ItemReveal.h"
#include "activities/LevelMeter.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/reflect/ClassBuilder.h"
#include "story/ActivityController.h"

namespace zuvy {

void FruitScript::onCollisionEntered(Collision& contact) {
    const SceneObject* other = contact.gameObject.get();
    if (!other || !other->compareTag("Player")) return;

    playEffect(&AudioClipsSource::PickItemSound);
    FruitManager& manager = *FruitManager::Instance;
    // Moves the manager's own index, passed by reference: with three fruits and index 0, item 1 is
    // shown; at index 2 it becomes 3 and nothing is shown.
    revealNextItem(manager.AllFruits, manager.currentFruit);
    if (fillLevelMeter(*LevelController, fillRate)) ActivityController::Instance->ActivateEndCutCam();

    SparklingEffect->stop();
    // Off during the half second before destruction, so one fruit cannot fill the meter twice.
    if (auto* collider = gameObject().getComponent<BoxCollider>()) collider->setEnabled(false);
    if (SceneObject* effect = Effect.get()) effect->setActive(true);
    if (SceneObject* model = Model.get()) model->setActive(false);
    engine().scenes().destroyObject(&gameObject(), 0.5f);
}

void FruitScript::EndActivity() {
    LevelController->EndLevel(false);
    logLine("Ended");
}

ZUVY_REGISTER(FruitScript) {
    cls.field("fillRate", &FruitScript::fillRate)
        .field("LevelController", &FruitScript::LevelController)
        .field("Effect", &FruitScript::Effect)
        .field("Model", &FruitScript::Model)
        .field("SparklingEffect", &FruitScript::SparklingEffect)
        .op("EndActivity", &FruitScript::EndActivity);
}

}  // namespace zuvy
