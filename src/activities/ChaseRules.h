#pragma once

#include <string>

#include "platform/core/Math.h"

namespace zuvy {

class ActivityController;
class Animator;
class avtivitycontrollergp;
class NavMeshAgent;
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

// Shows the lose cut-scene rig of the record of the level (or challenge)
// being played. A record or rig that is missing is one log line.
void showLoseCutCam(ActivityController& sequencer);
void showLoseCutCam(avtivitycontrollergp& sequencer);

// The animator on the sequencer's player.
Animator& playerAnimator(ActivityController& sequencer);
Animator& playerAnimator(avtivitycontrollergp& sequencer);

// The challenge sequencer of the loaded challenge scene; MissingReference
// naming it when there is none.
avtivitycontrollergp& challengeSequencer();

// A distance as the log shows it: the shortest text that reads back the same.
std::string numberText(float value);

}  // namespace chase
}  // namespace zuvy
