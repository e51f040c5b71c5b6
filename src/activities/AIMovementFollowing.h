#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/time/Sequence.h"
#include "story/LevelController.h"

namespace zuvy {

// A follower that waits a moment and then chases the girl over the
// navigation mesh. The level meter shows how far away she is: getting far
// enough away wins the level, being touched loses it.
class AIMovementFollowing : public Component {
public:
    Handle<NavMeshAgent> agent;  // its own, fetched at the first frame
    Handle<Animator> anim;       // the first one on it or its children
    Handle<SceneObject> Player;
    Handle<zuvy::LevelController> levelController;
    float followDelay = 0;    // seconds from the first frame to the chase
    float EvadeDistance = 1;  // the distance at which the meter reads full

    // Set while it chases.
    bool StartFollowing = false;
    // The distance to the girl measured this frame.
    float Distance = 0;

    void onEnable() override {}
    void onFirstFrame() override;
    void onFrame() override;
    void onTriggerEntered(Collider& other) override;

    Sequence FollowDelayed();

private:
    // Once it has won or lost the level nothing ends it again: a girl who
    // walks into the follower after escaping it must not lose the level
    // she has already won.
    bool levelEnded_ = false;
};

}  // namespace zuvy
