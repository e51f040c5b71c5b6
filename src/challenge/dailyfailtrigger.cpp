/*
 * Calls EndLevel, with true for failed, on the controller that matches the active scene, "gp" or
 * "qwerty"; in any other scene an entry does nothing and neither Instance is touched.
 */
#include "challenge/dailyfailtrigger.h"

#include "challenge/myLevelController.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/ClassBuilder.h"
#include "story/LevelController.h"

namespace zuvy {

void dailyfailtrigger::onTriggerEntered(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    const SceneManager& scenes = Engine::current().scenes();
    if (scenes.activeSceneName() == "gp") myLevelController::Instance->EndLevel(true);
    if (scenes.activeSceneName() == "qwerty") LevelController::Instance->EndLevel(true);
}

ZUVY_REGISTER(dailyfailtrigger) {}

}  // namespace zuvy
