#pragma once

#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace zuvy {

class SceneObject;
class Transform;
class Collider;
class Collider2D;
struct Collision;
struct ClassInfo;
class Sequence;
class Engine;
class ObjectContext;

// A behaviour attached to a scene object. The engine calls the virtual
// callbacks below; the order follows the object's activation:
//  - onCreate once, the first time the object is active in the hierarchy;
//  - onEnable / onDisable whenever the component starts or stops being
//    active-and-enabled;
//  - onFirstFrame once, before the first onFixedStep or onFrame;
//  - onFixedStep each physics step, onFrame each frame, onAfterFrame after
//    every component's onFrame;
//  - contact callbacks from the physics step, onFocusChanged from the window;
//  - onDestroy when the object goes, if onCreate ran.
// Objects created inactive get none of these until they are activated.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    // The context of the engine that runs this component, through its
    // object's scene; see SceneObject::context.
    ObjectContext& context() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, with onEnable delivered.
    bool isLive() const { return live_; }

    // The registered class of this component (its name, fields, operations).
    const ClassInfo& classInfo() const;
    const std::string& className() const;

    // Calls the no-argument operation `operation` of this component after
    // `delay` seconds of game time. Unknown names are logged when due.
    void callLater(std::string_view operation, float delay);
    // Cancels pending calls of this component; all of them with an empty name.
    void cancelCalls(std::string_view operation = {});
    bool hasPendingCall(std::string_view operation) const;
    // Runs a timed sequence owned by this component. It stops when the
    // component's object is deactivated or destroyed.
    void startSequence(Sequence sequence);
    void stopSequences();

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onFirstFrame() {}
    virtual void onFixedStep() {}
    virtual void onFrame() {}
    virtual void onAfterFrame() {}
    virtual void onTriggerEntered(Collider& /*other*/) {}
    virtual void onCollisionEntered(Collision& /*contact*/) {}
    virtual void onTriggerEntered2D(Collider2D& /*other*/) {}
    virtual void onFocusChanged(bool /*focused*/) {}
    virtual void onDestroy() {}
    // Once, when the scene that holds it has been built from its file and
    // before anything in it runs, whether its object is active or not: for
    // a component to check its object's own build and say what is missing.
    // It changes nothing.
    virtual void onSceneBuilt() {}
    // Instead of every other callback, once, in a scene built only to be
    // looked at (SceneManager::buildInert), which runs nothing: for a
    // component whose creation only sets up how things look.
    virtual void onInertBuild() {}

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Lifecycle;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    std::int32_t liveIndex_ = -1;
};

}  // namespace zuvy
