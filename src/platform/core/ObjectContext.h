#pragma once

#include <string>
#include <string_view>

#include "platform/core/Object.h"

namespace zuvy {

class Engine;
class Lifecycle;
class Sequence;

// What a scene's objects and components need of the engine that runs them.
// The engine hands one to every scene it makes and objects reach it through
// their scene (SceneObject::context, Component::engine), so the code here
// names neither the engine nor the scheduler nor the scene manager: the
// layers below the engine do not reach up for it.
class ObjectContext {
public:
    // The engine itself, for code above this layer that needs its services.
    virtual Engine& engine() = 0;
    virtual Lifecycle& lifecycle() = 0;

    // Timed calls and sequences owned by a component (see Component).
    virtual void callLater(ObjectId component, std::string operation, float delay) = 0;
    virtual void cancelCalls(ObjectId component, std::string_view operation) = 0;
    virtual bool hasPendingCall(ObjectId component, std::string_view operation) const = 0;
    virtual void startSequence(ObjectId component, Sequence sequence) = 0;
    virtual void stopSequences(ObjectId owner) = 0;

    // Destroys an object or a component at the end of the frame.
    virtual void destroy(Object& object) = 0;

protected:
    ~ObjectContext() = default;
};

}  // namespace zuvy
