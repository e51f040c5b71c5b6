/*
 * Walks a kid round a closed path and reacts when something tagged "Player" enters its trigger.
 * The first frame looks up the animator and hands the path to the tween system, which moves the
 * kid from then on without per-frame code here. A touch plays the reaction for the kid's kind,
 * adds fillRate to the level meter and ends the level if the meter reports full. After that the
 * tweens stop and the object is scheduled for removal.
 */
#include "activities/AIMovement.h"

#include "activities/LevelMeter.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumNames.h"
#include "platform/tween/TweenSystem.h"

namespace zuvy {

namespace {
// Pairs each kind with its text; kidTypeName reads the table one way and setKidTypeName the other.
constexpr EnumNames<KidType, 2> kKidTypes({{{KidType::WithBaloon, "WithBaloon"},
                                            {KidType::WithoutBaloon, "WithoutBaloon"}}});
}  // namespace

std::string AIMovement::kidTypeName() const { return kKidTypes.name(kidType); }

std::string AIMovement::setKidTypeName(const std::string& name) { return kKidTypes.assign(kidType, name); }

void AIMovement::onFirstFrame() {
    anim = gameObject().getComponent<Animator>();
    // Closed: the walk starts and ends where the kid stands.
    const Vec3 home = transform().position();
    std::vector<Vec3> path;
    // Entry 0 is skipped and home is added twice, so four waypoints give 3 + 2 = 5 points, the
    // reserved size + 1.
    path.reserve(Waypoints.size() + 1);
    path.push_back(home);
    // With an empty list the loop does not run and the path is home twice.
    for (std::size_t i = 1; i < Waypoints.size(); ++i) path.push_back(Waypoints[i]->position());
    path.push_back(home);
    engine().service<TweenSystem>().moveOnPath(gameObject(), {{"path", path},
                                                              {"speed", MoveSpeed},
                                                              {"looptype", "loop"},
                                                              {"easetype", "linear"},
                                                              {"orienttopath", true},
                                                              {"delay", 0.0f}});
}

void AIMovement::onTriggerEntered(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // The animator is optional for either kind: a kid without one is still
    // a touch that fills the meter.
    if (kidType == KidType::WithoutBaloon && anim) anim->setTrigger("Scared");
    if (kidType == KidType::WithBaloon && anim) {
        anim->setTrigger("Cry");
        balloon->setActive(false);
        balloonEffect->setActive(true);
    }
    // The trigger stays on: running into the same kid again while it cries
    // counts again.
    if (fillLevelMeter(*levelController, fillRate)) levelController->EndLevel(false);
    // Ends the walk where the touch happened, so the kid stays there for the five seconds until it
    // is removed.
    engine().service<TweenSystem>().stopAll(gameObject());
    engine().scenes().destroyObject(&gameObject(), 5.0f);
}

ZUVY_REGISTER(AIMovement) {
    // kidType is registered as a property, not a field, so it is read and written as text.
    cls.field("Waypoints", &AIMovement::Waypoints)
        .field("MoveSpeed", &AIMovement::MoveSpeed)
        .property("kidType", &AIMovement::kidTypeName, &AIMovement::setKidTypeName)
        .field("fillRate", &AIMovement::fillRate)
        .field("balloon", &AIMovement::balloon)
        .field("balloonEffect", &AIMovement::balloonEffect)
        .field("levelController", &AIMovement::levelController)
        .field("anim", &AIMovement::anim);
}

}  // namespace zuvy
