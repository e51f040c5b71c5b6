/*
 * Turns the player's touch on a point into progress on the level meter, then retires the point.
 * The contact handler adds the share first, and a full meter runs EndActivity within the same
 * contact, before the point is switched off. LevelController must be assigned, and so must AI for
 * the ending; Model may be left unset.
 */
#include "activities/EvadePoint.h"

#include "activities/LevelMeter.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void EvadePoint::onCollisionEntered(Collision& contact) {
    const SceneObject* other = contact.gameObject.get();
    if (!other || !other->compareTag("Player")) return;

    if (fillLevelMeter(*LevelController, fillRate)) EndActivity();
    // The object lives on for two seconds, so its collider goes off now to keep a second contact
    // from adding fillRate again.
    if (auto* collider = gameObject().getComponent<BoxCollider>()) collider->setEnabled(false);
    if (SceneObject* model = Model.get()) model->setActive(false);
    engine().scenes().destroyObject(&gameObject(), 2.0f);
}

void EvadePoint::EndActivity() {
    AI->setActive(false);
    LevelController->EndLevel(false);
    logLine("Ended");
}

ZUVY_REGISTER(EvadePoint) {
    cls.field("fillRate", &EvadePoint::fillRate)
        .field("LevelController", &EvadePoint::LevelController)
        .field("AI", &EvadePoint::AI)
        .field("Model", &EvadePoint::Model)
        .op("EndActivity", &EvadePoint::EndActivity);
}

}  // namespace zuvy
