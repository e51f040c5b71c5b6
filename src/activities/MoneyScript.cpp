/*
 * Collects money on the player's touch: its share goes into the level meter, and a full meter
 * starts the win sequence of the Activity5Manager. The remaining steps stop the sparkle, block
 * further contacts, swap the model for the pick-up effect and destroy the object shortly after.
 * Effect and Model are tested because they may be unset, while SparklingEffect and LevelController
 * are used directly and must be assigned.
 */
#include "activities/MoneyScript.h"

#include "activities/Activity5Manager.h"
#include "activities/LevelMeter.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void MoneyScript::onCollisionEntered(Collision& contact) {
    const SceneObject* other = contact.gameObject.get();
    if (!other || !other->compareTag("Player")) return;

    playEffect(&AudioClipsSource::PickItemSound);
    // Money is paid by the marble-throw activity's boys, so a full meter
    // starts that activity's win sequence.
    if (fillLevelMeter(*LevelController, fillRate)) Activity5Manager::Instance->EnableWinCouroutine();

    SparklingEffect->stop();
    // The object stays for another half second; with its collider on, a new contact could add the
    // same share again.
    if (auto* collider = gameObject().getComponent<BoxCollider>()) collider->setEnabled(false);
    if (SceneObject* effect = Effect.get()) effect->setActive(true);
    if (SceneObject* model = Model.get()) model->setActive(false);
    engine().scenes().destroyObject(&gameObject(), 0.5f);
}

void MoneyScript::EndActivity() {
    // Goes straight to the level's end, without the win sequence that a full meter starts.
    LevelController->EndLevel(false);
    logLine("Ended");
}

ZUVY_REGISTER(MoneyScript) {
    cls.field("fillRate", &MoneyScript::fillRate)
        .field("LevelController", &MoneyScript::LevelController)
        .field("Effect", &MoneyScript::Effect)
        .field("Model", &MoneyScript::Model)
        .field("SparklingEffect", &MoneyScript::SparklingEffect)
        .op("EndActivity", &MoneyScript::EndActivity);
}

}  // namespace zuvy
