/*
 * Keeps one navigation mesh with its Detour crowd, and moves the registered agents over it.
 * Markers and agents register themselves; a marker change only sets a flag, and the next fixedStep
 * rebuilds from the markers still live. Each step then takes transforms and settings into the
 * crowd, updates it once, and writes positions, facing and path state back. An agent's crowd index
 * is valid only for the present crowd, so dropMesh resets every index before the crowd goes.
 * Agents without an index are tried again each step while a crowd exists.
 */
#include "platform/navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavArea.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"

namespace zuvy {

namespace {

// Detour allocates these objects itself, so they must go back through its own free functions
// rather than delete.
struct QueryFree {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdFree {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// The crowd slows agents down as they near the goal, so they close in on it
// ever more slowly: within this they have arrived.
constexpr float kArrived = 0.05f;
// Below this speed an agent keeps the facing it has.
constexpr float kTurningSpeed = 0.05f;
// The largest agent the crowd's neighbour grid is laid out for.
constexpr float kLargestAgentRadius = 2.0f;

struct AgentRecord {
    Handle<NavMeshAgent> agent;
    int index = -1;  // in the crowd; -1 while not on the mesh
    // The transform's position as the crowd last left it, or as it was on joining. A difference at
    // the next step means other code moved the object.
    Vec3 lastPosition{0, 0, 0};
    // What the crowd was last given, so that parameters are sent again only when they change.
    dtCrowdAgentParams applied{};
    bool pinned = false;
    // Where the crowd had the agent before the update; afterUpdate puts it back there.
    float pinnedAt[3] = {0, 0, 0};
    // Keeps a failed join, retried every step, to one log line until the agent gets on.
    bool notOnMeshReported = false;
};

std::string agentName(const NavMeshAgent& agent) { return "NavMeshAgent on '" + agent.gameObject().path() + "'"; }

// Compares only what can vary by itself: the two ranges follow from the radius, and the flags,
// avoidance type and separation weight are constant.
bool sameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed;
}

}  // namespace

struct NavigationWorld::Impl {
    // A reference to the world's own settings, so a changed search distance counts from the next
    // query, while mesh values and maxAgents wait for the next build.
    NavMeshSettings& settings;
    // Query and crowd both point into the mesh. They are declared after it so that they are
    // destroyed before it, the same order dropMesh uses.
    NavMeshPtr mesh;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;
    std::unique_ptr<dtCrowd, CrowdFree> crowd;
    dtQueryFilter filter;
    std::vector<Handle<NavArea>> sources;
    std::vector<AgentRecord> agents;
    // A marker came or went since the mesh was last built.
    bool sourcesChanged = false;

    explicit Impl(NavMeshSettings& s) : settings(s) {}

    // Agents stay listed but lose their crowd index, which would mean nothing in a later crowd.
    void dropMesh() {
        for (auto& r : agents) {
            r.index = -1;
            if (NavMeshAgent* a = r.agent.get()) a->onMesh_ = false;
        }
        crowd.reset();
        query.reset();
        mesh.reset();
    }

    // The pointer holds only until the agents vector is next changed.
    AgentRecord* recordOf(const NavMeshAgent& agent) {
        for (auto& r : agents)
            if (r.agent.id() == agent.id()) return &r;
        return nullptr;
    }

    bool nearest(const Vec3& point, dtPolyRef& ref, Vec3& on) const {
        if (!query) return false;
        // Half sizes, so the defaults search a box 4 m wide and deep and 8 m high around the
        // point.
        const float extents[3] = {settings.searchHorizontal, settings.searchVertical, settings.searchHorizontal};
        ref = 0;
        const dtStatus status = query->findNearestPoly(&point.x, extents, &filter, &ref, &on.x);
        // Detour reports success even when the box holds no polygon, so the reference has to be
        // checked too. The point in `on` counts only when this returns true.
        return dtStatusSucceed(status) && ref != 0;
    }

    dtCrowdAgentParams paramsOf(const NavMeshAgent& a, bool pinned) const {
        dtCrowdAgentParams p{};
        // Kept within the size the crowd's grid is laid out for: a radius of 3 acts as 2, and 0 or
        // less as 0.01.
        p.radius = std::max(0.01f, std::min(a.radius, kLargestAgentRadius));
        p.height = std::max(0.01f, a.height);
        p.maxAcceleration = std::max(0.0f, a.acceleration);
        p.maxSpeed = pinned ? 0.0f : std::max(0.0f, a.speed);
        // Both ranges grow with the agent: a radius of 0.5 looks 6 m around for neighbours and 5 m
        // ahead for shortcuts.
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 10.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        // The avoidance slot that build() fills with its own values.
        p.obstacleAvoidanceType = 0;
        p.separationWeight = 2.0f;
        return p;
    }

    // Needs an agent that is on the crowd and a point that nearest() found. The stored destination
    // is that point on the mesh, not the one asked for.
    void moveTo(AgentRecord& r, NavMeshAgent& a, dtPolyRef ref, const Vec3& point) {
        crowd->requestMoveTarget(r.index, ref, &point.x);
        a.destination_ = point;
        a.hasPath_ = true;
        a.wantsDestination_ = false;
        a.offMeshReported_ = false;
        // The straight distance stands in until the next update gives corners to measure along.
        a.remaining_ = distance(a.transform().position(), point);
    }

    // Leaves remaining_ alone, so an agent that arrives keeps the distance at which it stopped.
    void halt(AgentRecord& r, NavMeshAgent& a) {
        a.hasPath_ = false;
        a.velocity_ = Vec3(0);
        if (!crowd || r.index < 0) return;
        crowd->resetMoveTarget(r.index);
        dtCrowdAgent* ag = crowd->getEditableAgent(r.index);
        // Clears the actual, desired and adjusted velocities, so that the agent does not coast on
        // after its target is gone.
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
    }

    // Puts the agent on the crowd where it stands, if the mesh is there.
    void join(AgentRecord& r, NavMeshAgent& a) {
        if (!crowd || r.index >= 0) return;
        const Vec3 at = a.transform().position();
        dtPolyRef ref = 0;
        Vec3 on(0);
        if (!nearest(at, ref, on)) {
            if (!r.notOnMeshReported) {
                r.notOnMeshReported = true;
                a.engine().log().write(agentName(a) + ": " + vectorText(at) +
                                       " is not on the navigation mesh; it stays put");
            }
            return;
        }
        r.applied = paramsOf(a, false);
        // Detour returns -1 when all maxAgents slots are taken.
        r.index = crowd->addAgent(&on.x, &r.applied);
        if (r.index < 0) {
            if (!r.notOnMeshReported) {
                r.notOnMeshReported = true;
                a.engine().log().write(agentName(a) + ": the crowd is full (" + std::to_string(settings.maxAgents) +
                                       " agents); it stays put");
            }
            return;
        }
        r.notOnMeshReported = false;
        // Stores the transform's position, not the mesh point, or beforeUpdate would take the gap
        // between them for a move by other code.
        r.lastPosition = at;
        a.onMesh_ = true;
        // Takes up a destination asked for before the agent was on the mesh, or carried over by
        // beforeUpdate. If it is not near the mesh, the wish stays set.
        if (a.wantsDestination_) {
            dtPolyRef target = 0;
            Vec3 point(0);
            if (nearest(a.destination_, target, point)) moveTo(r, a, target, point);
        }
    }

    void leave(AgentRecord& r) {
        if (crowd && r.index >= 0) crowd->removeAgent(r.index);
        r.index = -1;
        if (NavMeshAgent* a = r.agent.get()) a->onMesh_ = false;
    }

    // Path length from the agent to its goal, through the corners ahead.
    static float remainingOf(const dtCrowdAgent& ag) {
        float length = 0;
        const float* from = ag.npos;
        for (int i = 0; i < ag.ncorners; ++i) {
            length += dtVdist(from, &ag.cornerVerts[i * 3]);
            from = &ag.cornerVerts[i * 3];
        }
        // The crowd knows only the next few corners. If the last of them is not the goal, the rest
        // is counted as a straight line: corners after 3 m and 4 m more, with the goal 10 m
        // beyond, give 17, which may be less than the true path.
        const bool throughEnd = ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
        if (!throughEnd) length += dtVdist(from, ag.targetPos);
        return length;
    }

    void beforeUpdate(AgentRecord& r, NavMeshAgent& a) {
        const Vec3 at = a.transform().position();
        if (at != r.lastPosition) {  // put somewhere by code: it goes on from there
            // Carries the path over leaving and joining: join() looks up destination_ again from
            // the new place. An agent without a path gets no new one.
            a.wantsDestination_ = a.hasPath_;
            leave(r);
            join(r, a);
            // No mesh at the new place; fixedStep tries to join again on later steps.
            if (r.index < 0) return;
        }
        // Written as a negated comparison so that a speed that is not a number also pins the
        // agent.
        r.pinned = !(a.speed > 0) || a.isStopped;
        const dtCrowdAgentParams p = paramsOf(a, r.pinned);
        if (!sameParams(p, r.applied)) {
            r.applied = p;
            crowd->updateAgentParameters(r.index, &p);
        }
        // Read before the crowd update, since that may push the agent.
        if (r.pinned) dtVcopy(r.pinnedAt, crowd->getAgent(r.index)->npos);
    }

    void afterUpdate(AgentRecord& r, NavMeshAgent& a, float dt) {
        dtCrowdAgent* ag = crowd->getEditableAgent(r.index);
        if (r.pinned) {
            // Neither its own steering nor a push from its neighbours moves it.
            dtVcopy(ag->npos, r.pinnedAt);
            dtVset(ag->vel, 0, 0, 0);
            a.velocity_ = Vec3(0);
            // The transform, lastPosition and the path stay untouched, so the agent can go on when
            // it is released.
            return;
        }
        Transform& t = a.transform();
        t.setPosition(Vec3(ag->npos[0], ag->npos[1], ag->npos[2]));
        a.velocity_ = Vec3(ag->vel[0], ag->vel[1], ag->vel[2]);
        // Only horizontal speed counts, so moving up or down a slope does not affect the facing.
        if (std::hypot(a.velocity_.x, a.velocity_.z) > kTurningSpeed) {
            Vec3 euler = t.eulerAngles();
            // The angle runs from +z towards +x: a velocity of (0, 0, 1) wants 0 degrees, and (1,
            // 0, 0) wants 90.
            const float wanted = std::atan2(a.velocity_.x, a.velocity_.z) * kRadToDeg;
            euler.y = moveTowardsAngle(euler.y, wanted, a.turnSpeed * dt);
            t.setEulerAngles(euler);
        }
        if (a.hasPath_) {
            a.remaining_ = remainingOf(*ag);
            // A stoppingDistance of 0 still stops at 0.05 m, and one of 1 stops at 1 m.
            if (a.remaining_ <= std::max(a.stoppingDistance, kArrived)) halt(r, a);
        }
        // Read back from the transform instead of copied from the crowd, because beforeUpdate
        // compares it exactly and the transform may round.
        r.lastPosition = t.position();
    }
};

// Impl keeps a reference to settings_, which the class declares before impl_, so it is there first
// and goes last.
NavigationWorld::NavigationWorld() : impl_(std::make_unique<Impl>(settings_)) {}
NavigationWorld::~NavigationWorld() = default;

bool NavigationWorld::build() {
    Impl& w = *impl_;
    // Cleared even if the build then fails, so a level without usable ground is not rebuilt and
    // logged every step; the next marker change tries again.
    w.sourcesChanged = false;
    w.dropMesh();
    NavGeometry geometry;
    for (const auto& handle : w.sources) {
        NavArea* source = handle.get();
        if (!source || !source->isLive()) continue;
        for (Collider* c : source->gameObject().getComponentsInChildren<Collider>()) {
            // Triggers are not solid, and a character's collider would leave its shape in the mesh
            // at the spot where it stood during the build.
            if (!c->isLive() || c->isTrigger || c->isCharacter()) continue;
            // A collider belongs to the marker nearest above it.
            if (c->gameObject().getComponentInParent<NavArea>() != source) continue;
            geometry.addCollider(*c, source->obstacle);
        }
    }
    std::string error;
    w.mesh = NavMeshBuilder::build(geometry, settings_, error);
    if (!w.mesh) {
        logLine("NavigationWorld: no navigation mesh (" + error + "); agents stay put");
        return false;
    }
    w.query.reset(dtAllocNavMeshQuery());
    w.crowd.reset(dtAllocCrowd());
    if (!w.query || dtStatusFailed(w.query->init(w.mesh.get(), 2048)) || !w.crowd ||
        !w.crowd->init(settings_.maxAgents, kLargestAgentRadius, w.mesh.get())) {
        // Drops the parts already made, so that mesh, query and crowd exist together or not at
        // all.
        w.dropMesh();
        logLine("NavigationWorld: no navigation mesh (out of memory); agents stay put");
        return false;
    }
    // Lighter avoidance than the library's default: crowds here are small
    // and the step budget is tight.
    dtObstacleAvoidanceParams avoidance = *w.crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    w.crowd->setObstacleAvoidanceParams(0, &avoidance);
    // Old crowd indices are gone, so each live agent joins again from where its object stands now.
    for (auto& r : w.agents)
        if (NavMeshAgent* a = r.agent.get(); a && a->isLive()) w.join(r, *a);
    return true;
}

// The crowd is made last, so its presence means that the mesh and query are there too.
bool NavigationWorld::hasMesh() const { return impl_->crowd != nullptr; }

std::size_t NavigationWorld::polygonCount() const {
    const dtNavMesh* mesh = impl_->mesh.get();
    if (!mesh) return 0;
    std::size_t count = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        // Unused tile slots have no header.
        if (tile && tile->header) count += static_cast<std::size_t>(tile->header->polyCount);
    }
    return count;
}

std::optional<Vec3> NavigationWorld::closestPoint(const Vec3& point) const {
    dtPolyRef ref = 0;
    Vec3 on(0);
    if (!impl_->nearest(point, ref, on)) return std::nullopt;
    return on;
}

void NavigationWorld::fixedStep() {
    Impl& w = *impl_;
    // A level part switched on after the load (or off) brings its ground
    // with it: the mesh follows at the first step after.
    if (w.sourcesChanged) {
        // With no markers left, the mesh just goes; build() would log a failure for what is a
        // normal state.
        if (w.sources.empty()) {
            w.sourcesChanged = false;
            w.dropMesh();
        } else {
            build();
        }
    }
    // Runs before the loops below, which dereference each agent handle unchecked. Leaving first
    // frees the crowd slot for another agent.
    std::erase_if(w.agents, [&](AgentRecord& r) {
        NavMeshAgent* a = r.agent.get();
        if (a && a->isLive()) return false;
        w.leave(r);
        return true;
    });
    if (!w.crowd) return;
    // All agents are brought up to date before the single update, as the crowd steers them against
    // each other.
    for (auto& r : w.agents) {
        NavMeshAgent& a = *r.agent;
        if (r.index < 0) w.join(r, a);
        if (r.index >= 0) w.beforeUpdate(r, a);
    }
    const float dt = Clock::kFixedStep;
    w.crowd->update(dt, nullptr);
    // Agents that could not join have no crowd entry to read back.
    for (auto& r : w.agents)
        if (r.index >= 0) w.afterUpdate(r, *r.agent, dt);
}

void NavigationWorld::sceneLoaded(Scene& scene) {
    if (scene.engine().scenes().activeScene() != &scene) return;
    // A scene without markers or agents stays quiet. Agents without markers still go through
    // build(), whose log line tells why they do not move.
    if (impl_->sources.empty() && impl_->agents.empty()) return;
    build();
}

void NavigationWorld::sceneUnloading(Scene& scene) {
    Impl& w = *impl_;
    // Handles whose component no longer exists count as part of the scene, so they are cleared out
    // as well.
    auto inScene = [&](const Component* c) { return !c || c->gameObject().scene() == &scene; };
    std::erase_if(w.sources, [&](const Handle<NavArea>& s) { return inScene(s.get()); });
    // Done while the leaving agents are still listed, so they too lose their index and their
    // onMesh_ flag.
    w.dropMesh();
    std::erase_if(w.agents, [&](const AgentRecord& r) { return inScene(r.agent.get()); });
}

void NavigationWorld::restart() {
    impl_->sourcesChanged = false;
    impl_->dropMesh();
    impl_->sources.clear();
    impl_->agents.clear();
}

void NavigationWorld::addSource(NavArea& source) {
    // A marker added twice is kept once and causes no second rebuild.
    for (const auto& s : impl_->sources)
        if (s.id() == source.id()) return;
    impl_->sources.emplace_back(&source);
    // Only flagged here, so that several markers switched on between two steps cost one rebuild.
    impl_->sourcesChanged = true;
}

void NavigationWorld::removeSource(NavArea& source) {
    if (std::erase_if(impl_->sources, [&](const Handle<NavArea>& s) { return s.id() == source.id(); }) > 0)
        impl_->sourcesChanged = true;
}

void NavigationWorld::addAgent(NavMeshAgent& agent) {
    Impl& w = *impl_;
    if (w.recordOf(agent)) return;
    w.agents.push_back(AgentRecord{});
    w.agents.back().agent = &agent;
    // Tries at once, so an agent enabled over an existing mesh can take a destination without
    // waiting for a step.
    w.join(w.agents.back(), agent);
}

void NavigationWorld::removeAgent(NavMeshAgent& agent) {
    Impl& w = *impl_;
    std::erase_if(w.agents, [&](AgentRecord& r) {
        if (r.agent.id() != agent.id()) return false;
        w.leave(r);
        return true;
    });
}

bool NavigationWorld::requestDestination(NavMeshAgent& agent, const Vec3& target) {
    Impl& w = *impl_;
    AgentRecord* r = w.recordOf(agent);
    if (!r || !w.crowd || r->index < 0) {
        // Kept for when the agent reaches a mesh.
        agent.destination_ = target;
        // Only a live agent keeps the wish. The result is false even so, because no path exists
        // yet.
        agent.wantsDestination_ = agent.isLive();
        return false;
    }
    dtPolyRef ref = 0;
    Vec3 point(0);
    if (!w.nearest(target, ref, point)) {
        if (!agent.offMeshReported_) {
            agent.offMeshReported_ = true;
            agent.engine().log().write(agentName(agent) + ": destination " + vectorText(target) +
                                       " is off the navigation mesh; it stays put");
        }
        // A target off the mesh also ends the path the agent was on. The log line comes once,
        // until moveTo succeeds and clears the flag.
        w.halt(*r, agent);
        return false;
    }
    w.moveTo(*r, agent, ref, point);
    return true;
}

void NavigationWorld::stopAgent(NavMeshAgent& agent) {
    // An agent without a record is passed over.
    if (AgentRecord* r = impl_->recordOf(agent)) impl_->halt(*r, agent);
}

std::unique_ptr<NavigationWorld> DefaultService<NavigationWorld>::create(Engine&) {
    return std::make_unique<NavigationWorld>();
}

}  // namespace zuvy
