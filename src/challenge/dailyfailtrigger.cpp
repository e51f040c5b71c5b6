/*
 * Turns the player's entry into a trigger into a lost level; other colliders, and scenes without a
 * level, are ignored.
 */
#include "challenge/dailyfailtrigger.h"

#include "level/RunningLevel.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void dailyfailtrigger::onTriggerEntered(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (RunningLevel* level = RunningLevel::ofActiveScene()) level->endLevel(true);
}

ZUVY_REGISTER(dailyfailtrigger) {}

}  // namespace zuvy
