/*
 * Drives the chaser from the fixed step and connects it to the shared chase rules. Once the game
 * has started, the step sends the agent after Target; separately, positive input fills the level
 * meter, and a full meter halts the chaser and asks for the end cut-scene. The two OnPlayerDie
 * methods differ only in the death parameter they pass on to the shared catch.
 */
#include "activities/EnemyController.h"

#include "activities/ChaseRules.h"
#include "activities/LevelMeter.h"
#include "level/OptionalObject.h"
#include "platform/animation/Animator.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/ClassBuilder.h"
#include "story/ActivityController.h"
#include "story/LevelController.h"

namespace zuvy {

void EnemyController::onCreate() {
    if (!Instance) Instance = this;
}

void EnemyController::onFirstFrame() { agent = gameObject().getComponent<NavMeshAgent>(); }

void EnemyController::onFixedStep() {
    ActivityController& sequencer = *ActivityController::Instance;
    if (sequencer.IsGameStarted) {
        // Set again at each step because the target keeps moving.
        agent->setDestination(Target->position());
        logDetail(numberText(distance(sequencer.Player->position(), transform().position())));
    }
    // The meter does not wait for the start: pushing on during the start
    // cut-scene already counts.
    if (!chase::hasPositiveInput(vThirdPerson->input)) return;
    // At 0.0009 a step, 100 steps of pushing on add 0.09.
    if (fillLevelMeter(*LevelController::Instance, chase::kMeterPerStep)) {
        chase::stopChaser(gameObject(), *agent);
        // Asked again at every such step while the meter stays full.
        sequencer.ActivateEndCutCam();
    }
}

void EnemyController::OnPlayerDieFromBack() { catchPlayer("Die"); }
void EnemyController::OnPlayerDieFromFront() { catchPlayer("Die2"); }

void EnemyController::catchPlayer(const char* deathParameter) {
    // ActivityController serves as the level here, so its knockDown decides whether the catch
    // counts.
    chase::catchPlayer(*ActivityController::Instance, deathParameter, vThirdPerson, gameObject(), agent);
}

ZUVY_REGISTER(EnemyController) {
    using E = EnemyController;
    cls.staticField("Instance", &E::Instance)
        .field("Target", &E::Target)
        .field("vThirdPerson", &E::vThirdPerson)
        .op("OnPlayerDieFromBack", &E::OnPlayerDieFromBack)
        .op("OnPlayerDieFromFront", &E::OnPlayerDieFromFront)
        .resetStatics([] { EnemyController::Instance = nullptr; });
}

}  // namespace zuvy
