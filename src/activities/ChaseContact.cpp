/*
 * Turns a touch on the girl into the end of the run. The active scene picks the mode: "qwerty"
 * uses the story sequencer and chaser, "gp" the challenge ones. An obstacle is handled here,
 * whereas an enemy is passed to the registered chaser's own catch methods. Both ways share the
 * sequencer's IsDie flag, so whichever comes first decides the ending.
 */
#include "activities/ChaseContact.h"

#include <string>

#include "activities/ChaseRules.h"
#include "activities/EnemyController.h"
#include "activities/EnemyControllerchallenge.h"
#include "challenge/avtivitycontrollergp.h"
#include "challenge/myLevelController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "story/ActivityController.h"
#include "story/LevelController.h"
#include "story/OptionalObject.h"

namespace zuvy {

namespace {

const std::string& activeScene() { return Engine::current().scenes().activeSceneName(); }

const char* deathOf(ContactSide side) { return side == ContactSide::Front ? "Die2" : "Die"; }

// The run ends where she stands: no chaser is stopped and her speed is
// left alone.
void storyObstacleHit(ActivityController& sequencer, ContactSide side) {
    stopMusic(&AudioClipsSource::GamePlayClip);
    playEffect(&AudioClipsSource::GirlGetHitSound);
    // Set before the view is switched over: from here on, further obstacle touches and catches are
    // ignored.
    sequencer.IsDie = true;
    sequencer.levelController->Controls->setActive(false);
    switchOptional(sequencer.PlayerMainCamera, false, "ActivityController.PlayerMainCamera");
    switchOptional(sequencer.mazecamera, false, "ActivityController.mazecamera");
    switchOptional(sequencer.hurdlescamera, false, "ActivityController.hurdlescamera");
    sequencer.CameraBrain->setActive(true);
    chase::showLoseCutCam(sequencer);
    // playerAnimator throws when the player has no animator; coming last, it leaves the camera and
    // control changes already done.
    chase::playerAnimator(sequencer).setBool(deathOf(side), true);
}

// The challenge side hides only the main camera.
void challengeObstacleHit(avtivitycontrollergp& sequencer, ContactSide side) {
    stopMusic(&AudioClipsSource::GamePlayClip);
    playEffect(&AudioClipsSource::GirlGetHitSound);
    sequencer.IsDie = true;
    sequencer.mlc->Controls->setActive(false);
    switchOptional(sequencer.PlayerMainCamera, false, "avtivitycontrollergp.PlayerMainCamera");
    sequencer.CameraBrain->setActive(true);
    chase::showLoseCutCam(sequencer);
    chase::playerAnimator(sequencer).setBool(deathOf(side), true);
}

// Works on either chaser class, which need only offer the two OnPlayerDie methods. Those check
// IsDie themselves, so no check is made here.
template <class Chaser>
void caught(Chaser& chaser, ContactSide side) {
    if (side == ContactSide::Front) {
        chaser.OnPlayerDieFromFront();
    } else {
        chaser.OnPlayerDieFromBack();
    }
}

}  // namespace

void dispatchChaseContact(const Collider& other, ContactSide side) {
    const SceneObject& touched = other.gameObject();
    if (activeScene() == "qwerty") {
        if (touched.compareTag("Obstacle")) {
            ActivityController& sequencer = *ActivityController::Instance;
            if (!sequencer.IsDie) storyObstacleHit(sequencer, side);
        }
        // The registered chaser is caught, whichever one touched her.
        if (touched.compareTag("Enemy")) caught(*EnemyController::Instance, side);
    }
    if (activeScene() == "gp") {
        if (touched.compareTag("Obstacle")) {
            avtivitycontrollergp& sequencer = chase::challengeSequencer();
            // With two obstacles touched in a row, the first sets IsDie and the second stops here,
            // so the hit sound plays once.
            if (!sequencer.IsDie) challengeObstacleHit(sequencer, side);
        }
        if (touched.compareTag("Enemy")) caught(*EnemyControllerchallenge::Instance, side);
    }
}

}  // namespace zuvy
