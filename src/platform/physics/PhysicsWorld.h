#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "platform/core/Math.h"
#include "platform/engine/EngineSystem.h"
#include "platform/physics/RayHit.h"

namespace zuvy {

class Collider;
class Engine;
class Scene;
class SceneObject;

// The 3D physics world: every live collider of the loaded scenes, stepped
// once per fixed step. A step first takes in what game code changed (poses,
// sizes, flags, bodies, velocities), moves the characters, simulates, writes
// moving bodies back to their transforms, and then hands each new contact to
// the components of both objects, in the order the colliders arrived.
class PhysicsWorld : public Service, public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // After the navigation agents have moved, so their contacts count the same step.
    int systemOrder() const override { return 20; }

    Vec3 gravity() const;
    void setGravity(const Vec3& gravity);

    // The nearest solid (and, when asked, trigger) along the ray, as of the
    // last step.
    std::optional<RayHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance = 1000.0f,
                                  bool hitTriggers = false) const;

    // Colliders simulated now (those with a usable size).
    std::size_t simulatedCount() const;
    // Pairs of colliders touching after the last step.
    std::size_t touchingCount() const;

    // Runs one step; the engine calls it, benchmarks may too.
    void fixedStep() override;
    void sceneUnloading(Scene& scene) override;
    void restart() override;

    // Called by the components themselves.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void bodyChanged(SceneObject& object);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

template <>
struct DefaultService<PhysicsWorld> {
    static std::unique_ptr<PhysicsWorld> create(Engine& engine);
};

}  // namespace zuvy
