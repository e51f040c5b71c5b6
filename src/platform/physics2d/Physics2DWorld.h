#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/Math.h"
#include "platform/engine/EngineSystem.h"

namespace zuvy {

class Collider2D;
class Engine;
class Scene;
class SceneObject;
class WheelJoint2D;

// The flat physics world, apart from the 3D one: bodies move in the scene's
// x-y plane and turn about z. Stepped once per fixed step; trigger entries
// found in a step are handed to both objects' components after it.
class Physics2DWorld : public Service, public EngineSystem {
public:
    Physics2DWorld();
    ~Physics2DWorld() override;

    int systemOrder() const override { return 20; }

    Vec2 gravity() const;
    void setGravity(const Vec2& gravity);
    // Bodies simulated now.
    std::size_t bodyCount() const;

    void fixedStep() override;
    void sceneUnloading(Scene& scene) override;
    void restart() override;

    // Called by the components themselves.
    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    void bodyChanged(SceneObject& object);
    void addJoint(WheelJoint2D& joint);
    void removeJoint(WheelJoint2D& joint);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

template <>
struct DefaultService<Physics2DWorld> {
    static std::unique_ptr<Physics2DWorld> create(Engine& engine);
};

}  // namespace zuvy
