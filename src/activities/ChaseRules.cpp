/*
 * Carries out the chase steps shared by the chasers: testing the input, halting a chaser and
 * catching the player. A catch depends on knockDown's result, and only a true one goes on to stop
 * the motor and call stopChaser.
 */
#include "activities/ChaseRules.h"


#include "level/RunningLevel.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CharacterMotor.h"

namespace zuvy::chase {

bool hasPositiveInput(const Vec3& input) { return input.x > 0 || input.y > 0 || input.z > 0; }

void stopChaser(SceneObject& chaser, NavMeshAgent& agent) {
    agent.speed = 0;
    if (Animator* animator = chaser.getComponent<Animator>()) animator->setBool("Run", false);
}

void catchPlayer(RunningLevel& level, const char* deathParameter, const Handle<CharacterMotor>& motor,
                 SceneObject& chaser, const Handle<NavMeshAgent>& agent) {
    if (!level.knockDown(deathParameter, false)) return;
    motor->moveSpeed = 0;
    stopChaser(chaser, *agent);
}

}  // namespace zuvy::chase
