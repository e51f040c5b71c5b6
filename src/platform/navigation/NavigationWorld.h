#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "platform/core/Math.h"
#include "platform/engine/EngineSystem.h"
#include "platform/navigation/NavMeshSettings.h"

namespace zuvy {

class Engine;
class NavMeshAgent;
class NavArea;
class Scene;

// The navigation mesh of the active scene and the crowd of agents on it.
// The mesh is built when a scene has loaded, from the colliders under its
// NavArea markers, and again at the next fixed step whenever a marker is
// switched on or off; agents move every fixed step.
class NavigationWorld : public Service, public EngineSystem {
public:
    NavigationWorld();
    ~NavigationWorld() override;

    // Before physics, so a step's contacts see where agents went in it.
    int systemOrder() const override { return 10; }

    NavMeshSettings& settings() { return settings_; }
    // Builds the mesh from the live sources now (scenes do it when loaded).
    // On failure logs one line; agents then stay put.
    bool build();
    bool hasMesh() const;
    std::size_t polygonCount() const;
    // The point of the mesh nearest `point` within the search box.
    std::optional<Vec3> closestPoint(const Vec3& point) const;

    void fixedStep() override;
    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    void restart() override;

    // Called by the components themselves.
    void addSource(NavArea& source);
    void removeSource(NavArea& source);
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    bool requestDestination(NavMeshAgent& agent, const Vec3& target);
    void stopAgent(NavMeshAgent& agent);

private:
    struct Impl;
    NavMeshSettings settings_;
    std::unique_ptr<Impl> impl_;
};

template <>
struct DefaultService<NavigationWorld> {
    static std::unique_ptr<NavigationWorld> create(Engine& engine);
};

}  // namespace zuvy
