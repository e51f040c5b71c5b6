#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace zuvy {

// Walks its object over the navigation mesh to a destination, around
// obstacles and other agents, and writes position and facing back to the
// transform every fixed step. Disabled, stopped or with a speed of 0 it
// stays where it is.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;         // metres per second
    float acceleration = 8.0f;  // metres per second squared
    float turnSpeed = 360.0f;   // degrees per second it turns to face its way
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    bool isStopped = false;  // holds it in place, path kept

    // Heads for the point of the mesh nearest `target`. False, with one log
    // line, when no mesh is there; the agent then stays put.
    bool setDestination(const Vec3& target);
    void clearPath();

    Vec3 destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    // Along the path to the destination, as of the last step; what was left
    // when it stopped once it has arrived.
    float remainingDistance() const { return remaining_; }
    Vec3 velocity() const { return velocity_; }
    bool onMesh() const { return onMesh_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavigationWorld;

    Vec3 destination_{0, 0, 0};
    Vec3 velocity_{0, 0, 0};
    float remaining_ = 0;
    bool hasPath_ = false;
    bool wantsDestination_ = false;  // asked before the agent was on a mesh
    bool onMesh_ = false;
    bool offMeshReported_ = false;
};

}  // namespace zuvy
