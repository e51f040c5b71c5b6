#pragma once

#include <string>

#include "platform/core/Math.h"

namespace zuvy {
class Animator;
}

namespace zuvy::frontend {

// The look of an animator's state on a body built from primitives: a bob
// while running, a hop when happy, lying down when dead. It changes only
// what is drawn; the transforms the game and physics see stay as they are.
class CharacterPose {
public:
    // The pose as a matrix in the animated object's own frame.
    static Mat4 offset(const Animator& animator);
    // The same from a state name and the time spent in it.
    static Mat4 offset(const std::string& state, float stateTime);
};

}  // namespace zuvy::frontend
