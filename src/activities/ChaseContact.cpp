#include "activities/ChaseContact.h"

#include "activities/EnemyController.h"
#include "activities/EnemyControllerchallenge.h"
#include "level/RunningLevel.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace zuvy {

namespace {

const char* deathOf(ContactSide side) { return side == ContactSide::Front ? "Die2" : "Die"; }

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
    const std::optional<LevelMode> mode = RunningLevel::activeMode();
    if (!mode) return;
    const SceneObject& touched = other.gameObject();
    // An obstacle ends the run where she stands: no chaser is stopped and
    // her speed is left alone.
    if (touched.compareTag("Obstacle")) RunningLevel::ofActiveScene()->knockDown(deathOf(side), true);
    // The mode's registered chaser is caught, whichever one touched her.
    if (touched.compareTag("Enemy")) {
        if (*mode == LevelMode::Story) {
            caught(*EnemyController::Instance, side);
        } else {
            caught(*EnemyControllerchallenge::Instance, side);
        }
    }
}

}  // namespace zuvy
