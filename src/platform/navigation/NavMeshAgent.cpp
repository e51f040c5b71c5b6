/*
 * Passes the agent's requests and its enabling on to the NavigationWorld, which does the moving
 * and writes the path state back into the agent's private fields.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/engine/Engine.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

bool NavMeshAgent::setDestination(const Vec3& target) {
    // Also false while the agent is not on a mesh yet, though a live agent's target is then kept
    // and tried when it joins.
    return engine().service<NavigationWorld>().requestDestination(*this, target);
}

void NavMeshAgent::clearPath() {
    // Cleared before the world is asked, so the path is gone even without a world or a record of
    // this agent.
    wantsDestination_ = false;
    hasPath_ = false;
    remaining_ = 0;
    if (auto* world = engine().findService<NavigationWorld>()) world->stopAgent(*this);
}

void NavMeshAgent::onEnable() { engine().service<NavigationWorld>().addAgent(*this); }

void NavMeshAgent::onDisable() {
    hasPath_ = false;
    wantsDestination_ = false;
    velocity_ = Vec3(0);
    if (auto* world = engine().findService<NavigationWorld>()) world->removeAgent(*this);
}

ZUVY_REGISTER(NavMeshAgent) {
    cls.base<Component>()
        .field("speed", &NavMeshAgent::speed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("turnSpeed", &NavMeshAgent::turnSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("isStopped", &NavMeshAgent::isStopped)
        .op("hasPath", &NavMeshAgent::hasPath)
        .op("remainingDistance", &NavMeshAgent::remainingDistance)
        .op("ClearPath", &NavMeshAgent::clearPath);
}

}  // namespace zuvy
