#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace zuvy {

class CharacterMotor;
class NavMeshAgent;
class RunningLevel;
class SceneObject;

// What the two chasers, the story one and the challenge one, have in common.
namespace chase {

// The story meter's share for each fixed step with the player pushing on.
inline constexpr float kMeterPerStep = 0.0009f;

// Whether the x, the y or the z of the player's input is above 0. Steering
// only with negative components does not count as running on.
bool hasPositiveInput(const Vec3& input);

// Halts the chaser for good: its agent's speed to 0 and "Run" off on its
// own animator (a chaser drawn without one simply has no pose to change).
void stopChaser(SceneObject& chaser, NavMeshAgent& agent);

// The catch: she goes down in `level` with `deathParameter`, then the
// player's motor stops and the chaser halts. Nothing happens if she already
// is down.
void catchPlayer(RunningLevel& level, const char* deathParameter, const Handle<CharacterMotor>& motor,
                 SceneObject& chaser, const Handle<NavMeshAgent>& agent);

}  // namespace chase
}  // namespace zuvy
