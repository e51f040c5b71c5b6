/*
 * Sorts what a marble hits by tag and applies the matching reaction. The three handlers retag the
 * target, raise the hit count kept in the shared Activity5Manager, and play the target's response.
 * Boys and balloons start the win when that count reaches three, while cash boys release money
 * instead. Required parts are looked up on the target, and a missing one throws and ends the
 * handler there.
 */
#include "activities/MarbleDetector.h"

#include "activities/Activity5Manager.h"
#include "activities/BalloonManager.h"
#include "activities/BoyController.h"
#include "activities/MiniMapIcons.h"
#include "activities/RequiredComponent.h"
#include "platform/animation/Animator.h"
#include "platform/audio/CatalogueCues.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/reflect/ClassBuilder.h"
#include "story/LevelController.h"

namespace zuvy {

namespace {

// The only level whose plain "Boy" targets count.
constexpr int kBoyLevel = 4;
// Tested for equality, so a fourth hit never starts the win a second time.
constexpr int kHitsToWin = 3;

}  // namespace

void MarbleDetector::onCollisionEntered(Collision& contact) {
    SceneObject* other = contact.gameObject.get();
    if (!other) return;
    if (other->compareTag("Boy")) {
        // In other levels a boy is left untouched and keeps his tag.
        if (LevelController::CurrentLevel == kBoyLevel) hitBoy(*other);
    } else if (other->compareTag("Balloon")) {
        hitBalloon(*other);
    } else if (other->compareTag("BoyCash")) {
        hitCashBoy(*other);
    }
}

void MarbleDetector::hitBoy(SceneObject& boy) {
    Activity5Manager& manager = *Activity5Manager::Instance;
    playEffect(&AudioClipsSource::BoyGetHitSound);
    // The tag goes before the lookups that can throw, and the boy stays in the scene for 20 more
    // seconds, so later marbles must already find him untagged.
    boy.setTag("Untagged");
    manager.currenthit += 1;
    requiredComponent<Animator>(boy, "Animator").setBool("GetHit", true);
    SceneObject& friendOfBoy = *requiredComponent<BoyController>(boy, "BoyController").ChiyaChan;
    requiredComponent<Animator>(friendOfBoy, "Animator").setBool("Happy", true);
    SceneManager& scenes = engine().scenes();
    scenes.destroyObject(&boy, 20.0f);
    scenes.destroyObject(&friendOfBoy, 20.0f);
    // The icon goes at once, although the boy himself is destroyed only later.
    hideMiniMapIcon(boy);
    if (manager.currenthit == kHitsToWin) manager.EnableWinCouroutine();
}

void MarbleDetector::hitBalloon(SceneObject& balloon) {
    Activity5Manager& manager = *Activity5Manager::Instance;
    playEffect(&AudioClipsSource::BalloonPop);
    playEffect(&AudioClipsSource::BoySadClip);
    balloon.setTag("Untagged");
    // Boys, balloons and cash boys raise the same counter: after one cash boy and one balloon, the
    // next balloon brings it to 3 and starts the win.
    manager.currenthit += 1;
    BalloonManager& parts = requiredComponent<BalloonManager>(balloon, "BalloonManager");
    requiredComponent<Animator>(*parts.Boy, "Animator").setBool("Sad", true);
    requiredComponent<ParticleEffect>(*parts.PopParticle, "ParticleEffect").play();
    hideMiniMapIcon(balloon);
    if (manager.currenthit == kHitsToWin) manager.EnableWinCouroutine();
    // The balloon vanishes; its object stays, without its tag.
    for (const Handle<MeshRenderer>& mesh : parts.baloonMeshes) mesh->setEnabled(false);
}

void MarbleDetector::hitCashBoy(SceneObject& boy) {
    Activity5Manager& manager = *Activity5Manager::Instance;
    playEffect(&AudioClipsSource::BoyGetHitSound);
    boy.setTag("Untagged");
    // Counted but never tested: this activity is won by the money.
    manager.currenthit += 1;
    requiredComponent<Animator>(boy, "Animator").setBool("GetHit", true);
    // The money comes from this boy's own BoyController, so different boys can release different
    // objects.
    manager.EnableMoney(requiredComponent<BoyController>(boy, "BoyController").Money.get());
    engine().scenes().destroyObject(&boy, 20.0f);
    hideMiniMapIcon(boy);
}

ZUVY_REGISTER(MarbleDetector) {}

}  // namespace zuvy
