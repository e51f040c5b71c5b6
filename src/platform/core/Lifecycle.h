#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zuvy {

class Log;
class SceneObject;

// Which components receive the per-frame callbacks, and the guard that keeps
// one failing callback from ending the frame.
class Lifecycle {
public:
    // `nameOf` names a component's class in the line of a failed callback;
    // the classes are known to the registry, a layer above this one.
    using NameOf = std::string (*)(const Component&);
    Lifecycle(Log& log, NameOf nameOf) : log_(log), nameOf_(nameOf) {}

    // Callbacks are held back while a scene or a copy is being built, so that
    // every field is wired before the first onCreate runs.
    struct HoldCallbacks {
        explicit HoldCallbacks(Lifecycle& l) : lifecycle(l) { ++lifecycle.holdDepth_; }
        ~HoldCallbacks() { --lifecycle.holdDepth_; }
        HoldCallbacks(const HoldCallbacks&) = delete;
        HoldCallbacks& operator=(const HoldCallbacks&) = delete;
        Lifecycle& lifecycle;
    };
    bool callbacksHeld() const { return holdDepth_ > 0; }

    void runFirstFrames();
    void runFixedStep();
    void runFrame();
    void runAfterFrame();
    void broadcastFocus(bool focused);

    std::size_t liveCount() const { return liveCount_; }

    // Runs `call`, turning an escaping error into one log line naming the
    // component and the callback. Returns false when the call failed.
    template <class F>
    bool guarded(const Component& component, const char* callback, F&& call) {
        try {
            call();
            return true;
        } catch (...) {
            report(component, callback, std::current_exception());
            return false;
        }
    }
    void report(const Component& component, const char* callback, std::exception_ptr error);

private:
    friend class Component;
    friend class SceneObject;
    friend class SceneManager;

    void becameLive(Component& c);
    void becameDormant(Component& c);
    void compact();
    template <class F>
    void forEachStarted(const char* callback, F&& f);

    Log& log_;
    NameOf nameOf_;
    int holdDepth_ = 0;
    std::vector<Component*> live_;
    std::size_t liveCount_ = 0;
    bool holes_ = false;
    std::vector<ObjectId> pendingStart_;
};

}  // namespace zuvy
