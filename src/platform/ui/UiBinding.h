#pragma once

#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

class Component;

// What a binding hands to the operation it calls. `Value` is the new value
// of the slider that runs the binding.
enum class BindingArgument { None, Int, Float, Bool, String, Value };

// One configured reaction of a button or slider: call the operation
// `operation` of the `component` class on `target`, with the configured
// argument. Giving a value (`int: 3`) also picks its kind, so scenes rarely
// need `argument` except for `value`.
struct UiBinding {
    Handle<SceneObject> target;
    std::string component;
    std::string operation;
    BindingArgument argument = BindingArgument::None;
    int intValue = 0;
    float floatValue = 0;
    bool boolValue = false;
    std::string stringValue;

    std::string argumentName() const;
    std::string setArgumentName(const std::string& name);
    int intArgument() const { return intValue; }
    void setIntArgument(int v) { intValue = v, argument = BindingArgument::Int; }
    float floatArgument() const { return floatValue; }
    void setFloatArgument(float v) { floatValue = v, argument = BindingArgument::Float; }
    bool boolArgument() const { return boolValue; }
    void setBoolArgument(bool v) { boolValue = v, argument = BindingArgument::Bool; }
    std::string stringArgument() const { return stringValue; }
    void setStringArgument(const std::string& v) { stringValue = v, argument = BindingArgument::String; }
};

// Runs `bindings` in order on behalf of `source` (whose `listName` they
// are, for the log). A binding that names a missing object, class or
// operation, or whose call fails, costs one log line; the rest still run.
// `value` is what a `Value` argument passes.
void runBindings(const std::vector<UiBinding>& bindings, const Component& source, const char* listName,
                 float value = 0);

}  // namespace zuvy
