#pragma once

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"

namespace zuvy {

// A passer-by that walks the nodes of a path over and over, to bring life
// to a level.
class crowdAI : public Component {
public:
    Handle<NavMeshAgent> agent;  // its own, fetched at the first frame
    Handle<Animator> anim;       // the first one on it or its children
    // The distance to the current target node.
    float Distance = 0;
    // The root of the path; its active descendants are the nodes.
    Handle<Transform> Path;
    // The path root, then its active descendants depth first. Entry 0 is
    // never a target.
    std::vector<Handle<Transform>> Nodes;
    int i = 0;                 // the current target's index in Nodes
    float MinDistance = 0.5f;  // the arrival radius

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace zuvy
