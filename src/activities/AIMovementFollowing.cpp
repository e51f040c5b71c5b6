/*
 * Waits, then chases the player over the navigation mesh until she gets away or is touched. The
 * first frame starts FollowDelayed, which sets StartFollowing after the delay; from then on
 * onFrame steers the agent and writes the distance into the level meter. Escape is decided in
 * onFrame and capture in onTriggerEntered. Both set levelEnded_, so whichever comes first settles
 * the level.
 */
#include "activities/AIMovementFollowing.h"

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/ui/Image.h"

namespace zuvy {

namespace {

// The escape counts from this share of the evade distance, not the full meter.
constexpr float kEscapedShare = 0.9f;

}  // namespace

void AIMovementFollowing::onFirstFrame() {
    agent = gameObject().getComponent<NavMeshAgent>();
    anim = gameObject().getComponentInChildren<Animator>();
    startSequence(FollowDelayed());
}

Sequence AIMovementFollowing::FollowDelayed() {
    co_await seconds(followDelay);
    // Caught while it waited: the level is over and the chase never starts.
    if (levelEnded_) co_return;
    anim->setTrigger("Found");
    StartFollowing = true;
}

void AIMovementFollowing::onFrame() {
    // Read before the StartFollowing check, so Player has to be set even while the delay is
    // running.
    const Vec3 target = Player->transform().position();
    Distance = distance(target, transform().position());
    logDetail(numberText(Distance));
    if (!StartFollowing) return;

    Image& meter = *levelController->FillImage;
    // EvadeDistance is the divisor and must be above 0. With 20, a distance of 18 gives 0.9 and
    // counts as escaped, while 10 gives 0.5; the meter drops again when she comes closer.
    meter.setFillAmount(Distance / EvadeDistance);
    agent->setDestination(target);
    if (meter.fillAmount() >= kEscapedShare) {
        logLine("Reached");
        StartFollowing = false;
        levelEnded_ = true;
        anim->setTrigger("Defeated");
        agent->setEnabled(false);
        levelController->EndLevel(false);
    }
}

void AIMovementFollowing::onTriggerEntered(Collider& other) {
    // StartFollowing is not tested, so a touch during the delay also loses the level.
    if (!other.gameObject().compareTag("Player") || levelEnded_) return;
    logLine("Caught");
    StartFollowing = false;
    levelEnded_ = true;
    agent->setEnabled(false);
    anim->setTrigger("Win");
    levelController->EndLevel(true);
}

ZUVY_REGISTER(AIMovementFollowing) {
    using F = AIMovementFollowing;
    cls.field("agent", &F::agent)
        .field("anim", &F::anim)
        .field("Player", &F::Player)
        .field("levelController", &F::levelController)
        .field("followDelay", &F::followDelay)
        .field("EvadeDistance", &F::EvadeDistance)
        .field("StartFollowing", &F::StartFollowing)
        .field("Distance", &F::Distance);
}

}  // namespace zuvy
