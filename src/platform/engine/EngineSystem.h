#pragma once

namespace zuvy {

class Scene;

// A service that takes part in the frame: physics steps with the fixed
// step, tweens and animators advance with the frame, input forgets this
// frame's presses at its end. Systems run in the order of `systemOrder`, then
// of installation.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int systemOrder() const { return 0; }

    virtual void beginFrame() {}  // the clock has moved on; before any component's callback
    virtual void fixedStep() {}   // after every component's onFixedStep
    virtual void frame() {}       // after every component's onFrame, before due timers
    virtual void afterFrame() {}  // after every component's onAfterFrame
    virtual void endFrame() {}    // after destruction and scene loads
    virtual void sceneLoaded(Scene&) {}
    virtual void sceneUnloading(Scene&) {}
    virtual void restart() {}                       // program start again
    virtual void focusChanged(bool /*focused*/) {}  // after the components heard of it
};

// Base of every engine service kept in the engine's context.
class Service {
public:
    virtual ~Service() = default;
};

// The backend a service gets when nothing installed one: the headless one.
// Each service header specialises this with a `create(Engine&)`.
template <class S>
struct DefaultService;

}  // namespace zuvy
