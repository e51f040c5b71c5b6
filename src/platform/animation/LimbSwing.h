#pragma once

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace zuvy {

// The stride of a character built from primitives: while its animator plays
// `state`, the limbs swing about their own x axis, one stride per cycle of
// the state's clip, neighbours in the list in opposite phase. Each limb is an
// object placed at its shoulder or hip; out of the state they rest as they
// were placed. Only looks: limbs carry no colliders.
class LimbSwing : public Component {
public:
    Handle<Animator> animator;
    std::string state = "Run";
    std::vector<Handle<SceneObject>> limbs;
    float angle = 35;  // degrees either way of the rest pose

    void onFirstFrame() override;
    void onFrame() override;

private:
    std::vector<Quat> rest_;
};

}  // namespace zuvy
