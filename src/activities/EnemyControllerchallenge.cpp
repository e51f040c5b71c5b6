/*
 * Runs the challenge chase against a timer. Each fixed step sends the agent to the target while
 * the game is started, and the first step with positive input once MyTimer is at or below zero
 * stops the chaser and asks for the end cut-scene. A catch through the OnPlayerDie methods sets
 * IsDie and switches to the losing view. Both paths need the agent fetched in the first frame.
 */
#include "activities/EnemyControllerchallenge.h"

#include "activities/ChaseRules.h"
#include "challenge/avtivitycontrollergp.h"
#include "challenge/myLevelController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/ClassBuilder.h"
#include "story/OptionalObject.h"

namespace zuvy {

void EnemyControllerchallenge::onCreate() {
    if (!Instance) Instance = this;
}

void EnemyControllerchallenge::onFirstFrame() { agent = gameObject().getComponent<NavMeshAgent>(); }

void EnemyControllerchallenge::onFixedStep() {
    avtivitycontrollergp* sequencer = avtivitycontrollergp::Instance.get();
    // Without a challenge being played there is nobody to report to: the
    // chaser waits as it does before the start.
    if (!sequencer) return;
    if (sequencer->IsGameStarted) agent->setDestination(Target->position());
    if (winRequested || !chase::hasPositiveInput(vThirdPerson->input)) return;
    // With no input the chaser keeps running after the time is up.
    if (sequencer->MyTimer <= 0) {
        // Set before the request, so this chaser asks for the cut-scene once; the story chaser
        // asks again on each such step.
        winRequested = true;
        chase::stopChaser(gameObject(), *agent);
        sequencer->ActivateEndCutCam();
    }
}

void EnemyControllerchallenge::OnPlayerDieFromBack() { catchPlayer("Die"); }
void EnemyControllerchallenge::OnPlayerDieFromFront() { catchPlayer("Die2"); }

void EnemyControllerchallenge::catchPlayer(const char* deathParameter) {
    // Unlike the fixed step, which returns quietly, a catch without a challenge sequencer throws
    // MissingReference.
    avtivitycontrollergp& sequencer = chase::challengeSequencer();
    if (sequencer.IsDie) return;
    stopMusic(&AudioClipsSource::GamePlayClip);
    playEffect(&AudioClipsSource::GirlGetHitSound);
    sequencer.IsDie = true;
    sequencer.mlc->Controls->setActive(false);
    switchOptional(sequencer.PlayerMainCamera, false, "avtivitycontrollergp.PlayerMainCamera");
    sequencer.CameraBrain->setActive(true);
    chase::showLoseCutCam(sequencer);
    vThirdPerson->moveSpeed = 0;
    chase::stopChaser(gameObject(), *agent);
    chase::playerAnimator(sequencer).setBool(deathParameter, true);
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
