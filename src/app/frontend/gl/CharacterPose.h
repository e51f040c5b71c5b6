#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace zuvy {
class Animator;
}

namespace zuvy::frontend {

// The look of an animator's state on a body built from primitives: a bob
// while running, a hop when happy, lying down when dead, and the swing of
// the limbs ("ArmL", "ArmR", "LegL", "LegR", "Head") about their pivots. It
// changes only what is drawn; the transforms the game and physics see stay
// as they are.
class CharacterPose {
public:
    // The pose as a matrix in the animated object's own frame.
    static Mat4 offset(const Animator& animator);
    // The same from a state name and the time spent in it.
    static Mat4 offset(const std::string& state, float stateTime);

    // The turn of a character's limb in the limb's own frame (its pivot at
    // the origin, hanging along -y, the character facing +z); nothing for
    // a part that is not a limb.
    static std::optional<Mat4> limb(const Animator& animator, std::string_view part);
    static std::optional<Mat4> limb(const std::string& state, float stateTime, std::string_view part);
};

}  // namespace zuvy::frontend
