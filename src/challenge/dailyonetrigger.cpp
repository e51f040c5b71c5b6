/*
 * Passes the player's entry to the win of the controller that matches the active scene, "gp" or
 * "qwerty"; repeated entries are passed on too, and avtivitycontrollergp drops them by its own
 * flag.
 */
#include "challenge/dailyonetrigger.h"

#include "challenge/avtivitycontrollergp.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/ClassBuilder.h"
#include "story/ActivityController.h"

namespace zuvy {

void dailyonetrigger::onTriggerEntered(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    const SceneManager& scenes = Engine::current().scenes();
    if (scenes.activeSceneName() == "gp") avtivitycontrollergp::Instance->ActivateEndCutCam();
    if (scenes.activeSceneName() == "qwerty") ActivityController::Instance->ActivateEndCutCam();
}

ZUVY_REGISTER(dailyonetrigger) {}

}  // namespace zuvy
