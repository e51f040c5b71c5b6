/*
 * Schedules one delayed call that picks the controller by the active scene's name, read when the
 * delay ends and not when it starts.
 */
#include "challenge/getactivityfunc.h"

#include "challenge/avtivitycontrollergp.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "story/ActivityController.h"

namespace zuvy {

void getactivityfunc::onFirstFrame() { callLater("getfunctionfromactivity", 5.0f); }

void getactivityfunc::getfunctionfromactivity() {
    const SceneManager& scenes = Engine::current().scenes();
    if (scenes.activeSceneName() == "gp") avtivitycontrollergp::Instance->EnableControllers();
    if (scenes.activeSceneName() == "qwerty") ActivityController::Instance->EnableControllers();
}

// The op carries the same name as the string given to callLater, so the two must change together.
ZUVY_REGISTER(getactivityfunc) { cls.op("getfunctionfromactivity", &getactivityfunc::getfunctionfromactivity); }

}  // namespace zuvy
