/*
 * Steers a navigation agent after Target during a timed challenge and reports the outcome to the
 * running level. The fixed step does nothing unless that level has a countdown; once play has
 * started it renews the destination, and when the time is used up it can ask for the end
 * cut-scene. The two death callbacks share catchPlayer and differ only in the parameter they pass.
 * The step relies on the agent handle fetched at the first frame.
 */
#include "activities/EnemyControllerchallenge.h"

#include "activities/ChaseRules.h"
#include "level/OptionalObject.h"
#include "level/RunningLevel.h"
#include "platform/animation/Animator.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/core/MissingReference.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void EnemyControllerchallenge::onCreate() {
    if (!Instance) Instance = this;
}

void EnemyControllerchallenge::onFirstFrame() { agent = gameObject().getComponent<NavMeshAgent>(); }

void EnemyControllerchallenge::onFixedStep() {
    RunningLevel* level = RunningLevel::current();
    // Without a challenge being played (a level with a countdown) there is
    // nobody to report to: the chaser waits as it does before the start.
    const std::optional<float> left = level ? level->secondsLeft() : std::nullopt;
    if (!left) return;
    // Set again on each step after the start, because Target moves and the agent is given only a
    // position.
    if (level->gameStarted()) agent->setDestination(Target->position());
    if (winRequested || !chase::hasPositiveInput(vThirdPerson->input)) return;
    // With no input the chaser keeps running after the time is up.
    if (*left <= 0) {
        // Set before the two calls, so the next step cannot repeat them even if one throws.
        winRequested = true;
        chase::stopChaser(gameObject(), *agent);
        level->activateEndCutCam();
    }
}

void EnemyControllerchallenge::OnPlayerDieFromBack() { catchPlayer("Die"); }
void EnemyControllerchallenge::OnPlayerDieFromFront() { catchPlayer("Die2"); }

void EnemyControllerchallenge::catchPlayer(const char* deathParameter) {
    RunningLevel* level = RunningLevel::current();
    // A catch counts only in Challenge mode; otherwise this throws before the chase code is
    // reached.
    if (!level || level->mode() != LevelMode::Challenge)
        throw MissingReference("missing reference avtivitycontrollergp.Instance");
    chase::catchPlayer(*level, deathParameter, vThirdPerson, gameObject(), agent);
}

ZUVY_REGISTER(EnemyControllerchallenge) {
    using E = EnemyControllerchallenge;
    cls.staticField("Instance", &E::Instance)
        .field("Target", &E::Target)
        .field("vThirdPerson", &E::vThirdPerson)
        .op("OnPlayerDieFromBack", &E::OnPlayerDieFromBack)
        .op("OnPlayerDieFromFront", &E::OnPlayerDieFromFront)
        .resetStatics([] { EnemyControllerchallenge::Instance = nullptr; });
}

}  // namespace zuvy
