/*
 * Runs the return of the cat when the player enters the trigger, then starts the win after a
 * pause. The trigger handler switches its own collider off, plays the reaction and schedules
 * EnableWinLevel, which asks the ActivityController for the end cut-scene. A missing collider or
 * animator is logged when the scene is built.
 */
#include "activities/GirlDetector.h"

#include "activities/MiniMapIcons.h"
#include "activities/RequiredComponent.h"
#include "platform/animation/Animator.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/physics/BoxCollider.h"
#include "platform/reflect/ClassBuilder.h"
#include "story/ActivityController.h"

namespace zuvy {

void GirlDetector::onSceneBuilt() {
    reportMissingOwnPart<BoxCollider>(*this, "BoxCollider");
    reportMissingOwnPart<Animator>(*this, "Animator");
}

void GirlDetector::onTriggerEntered(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // Switched off first, so walking in again during the 3.5 seconds cannot schedule a second win.
    if (auto* collider = gameObject().getComponent<BoxCollider>()) collider->setEnabled(false);
    playEffect(&AudioClipsSource::PickItemSound);
    playEffect(&AudioClipsSource::GirlLaughClip);
    cat->setActive(true);
    CatImage->setActive(false);
    if (auto* animator = gameObject().getComponent<Animator>()) animator->setBool("Happy", true);
    hideMiniMapIcon(gameObject());
    // The method is given by name; keep this string equal to the op name registered below.
    callLater("EnableWinLevel", 3.5f);
}

void GirlDetector::EnableWinLevel() { ActivityController::Instance->ActivateEndCutCam(); }

ZUVY_REGISTER(GirlDetector) {
    cls.field("cat", &GirlDetector::cat)
        .field("CatImage", &GirlDetector::CatImage)
        .op("EnableWinLevel", &GirlDetector::EnableWinLevel);
}

}  // namespace zuvy
