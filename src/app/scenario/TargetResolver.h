#pragma once

#include <string>
#include <string_view>

#include "app/scenario/Place.h"
#include "app/scenario/ScenarioError.h"
#include "app/scenario/TargetPath.h"
#include "platform/reflect/TypeRegistry.h"

namespace zuvy {
class Component;
class Engine;
class SceneObject;
}  // namespace zuvy

namespace zuvy::scenario {

// The target names something that is not there now: no such object, an
// empty reference, no component of that class. `expect exists ... false`
// passes on it; every other command reports it as the line's error.
class TargetMissing : public ScenarioError {
public:
    using ScenarioError::ScenarioError;
};

// Finds what a target names in the running engine, through reflection only.
class TargetResolver {
public:
    explicit TargetResolver(Engine& engine) : engine_(engine) {}

    Place resolve(const TargetPath& path) const;
    Place resolve(std::string_view text) const { return resolve(TargetPath::parse(text)); }

    // The scene object a place means: the object itself, a component's
    // object, or what a reference value points at.
    SceneObject& objectOf(const Place& place) const;
    // The component of class `cls` the place means: the component itself,
    // or that kind of component on the object it means.
    Component& componentOf(const Place& place, const ClassInfo& cls) const;
    template <class T>
    T& componentOf(const Place& place) const {
        const ClassInfo* cls = TypeRegistry::find(typeid(T));
        if (!cls) throw ScenarioError("the engine has no registered component of this kind");
        return static_cast<T&>(componentOf(place, *cls));
    }

    // The one live instance of a component or data-asset class.
    Object& instanceOf(const ClassInfo& cls) const;

private:
    Place step(const Place& from, const TargetStep& step, const std::string& text) const;
    Place member(const Place& from, const std::string& name, const std::string& text) const;
    Place fieldOf(Object& object, const ClassInfo& cls, const std::string& name, const std::string& text) const;
    Place asObject(const Place& from) const;
    SceneObject* findRooted(const std::string& path) const;  // a class or reference made into the object it means

    Engine& engine_;
};

// The component of class `cls` (exactly it, failing that a subclass) on an object.
Component* findComponentOfClass(const SceneObject& object, const ClassInfo& cls);

}  // namespace zuvy::scenario
