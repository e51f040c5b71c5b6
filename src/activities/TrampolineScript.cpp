/*
 * Turns the player's contacts into level progress. What a collision does depends on the current
 * level index: the bouncing level fills the meter and may end the level, the chase level clears
 * the highlight, and another index changes nothing. A trigger entry by the player ends the level
 * without looking at the index.
 */
#include "activities/TrampolineScript.h"

#include "activities/LevelMeter.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

namespace {
// The story levels whose rules name the trampoline (0-based indexes).
constexpr int kBouncingLevel = 1;
constexpr int kChaseLevel = 2;
}  // namespace

void TrampolineScript::onCollisionEntered(Collision& contact) {
    const SceneObject* other = contact.gameObject.get();
    if (!other || !other->compareTag("Player")) return;

    // The qualifier is needed: inside this class the bare name LevelController is the handle
    // field, not the type that holds the static level index.
    const int level = zuvy::LevelController::CurrentLevel;
    // The trampoline is never switched off, so each landing counts again.
    if (level == kBouncingLevel && fillLevelMeter(*LevelController, fillRate)) EndActivity();
    if (level == kChaseLevel) Effect->setActive(false);
}

void TrampolineScript::onTriggerEntered(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (SceneObject* effect = Effect.get()) effect->setActive(false);
    EndActivity();
    logLine("Jumped");
}

void TrampolineScript::EndActivity() {
    LevelController->EndLevel(false);
    logLine("Ended");
}

ZUVY_REGISTER(TrampolineScript) {
    cls.field("fillRate", &TrampolineScript::fillRate)
        .field("LevelController", &TrampolineScript::LevelController)
        .field("Effect", &TrampolineScript::Effect)
        .op("EndActivity", &TrampolineScript::EndActivity);
}

}  // namespace zuvy
