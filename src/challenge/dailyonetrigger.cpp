/*
 * Turns the player's entry into a trigger into the running level's win cut; repeated entries are
 * left to the sequencer to filter.
 */
#include "challenge/dailyonetrigger.h"

#include "level/RunningLevel.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void dailyonetrigger::onTriggerEntered(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (RunningLevel* level = RunningLevel::ofActiveScene()) level->activateEndCutCam();
}

ZUVY_REGISTER(dailyonetrigger) {}

}  // namespace zuvy
