/*
 * Turns configured bindings into calls on components. For each binding in turn, runBindings has
 * resolve look up the target, the component class and the operation by name, then argumentsOf
 * builds the argument list and the engine's guarded call invokes the operation. A lookup that
 * fails comes back as a sentence for the log, and the loop goes on. The registration at the end
 * exposes the fields and argument setters under the names that data uses.
 */
#include "platform/ui/UiBinding.h"

#include "platform/core/Joined.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumNames.h"
#include "platform/reflect/TypeRegistry.h"

namespace zuvy {

namespace {

constexpr EnumNames<BindingArgument, 6> kArguments({{{BindingArgument::None, "none"},
                                                     {BindingArgument::Int, "int"},
                                                     {BindingArgument::Float, "float"},
                                                     {BindingArgument::Bool, "bool"},
                                                     {BindingArgument::String, "string"},
                                                     {BindingArgument::Value, "value"}}});

// Only the kind picked in `argument` counts; values stored for other kinds are ignored. With
// intValue 3, floatValue 0.5 and kind Float, the call gets 0.5 alone.
std::vector<Value> argumentsOf(const UiBinding& b, float value) {
    switch (b.argument) {
        case BindingArgument::None: return {};
        case BindingArgument::Int: return {Value(b.intValue)};
        case BindingArgument::Float: return {Value(b.floatValue)};
        case BindingArgument::Bool: return {Value(b.boolValue)};
        case BindingArgument::String: return {Value(b.stringValue)};
        case BindingArgument::Value: return {Value(value)};
    }
    return {};
}

// Accepts derived classes too and takes the first match in component order, so a second component
// of the same class is not reached.
Component* componentOfClass(const SceneObject& target, const ClassInfo& cls) {
    for (const auto& c : target.components())
        if (c->classInfo().isA(cls)) return c.get();
    return nullptr;
}

// Why the binding cannot be called, or "" when it can; `found`/`op` are set then.
std::string resolve(const UiBinding& b, Component*& found, const OperationInfo*& op) {
    const std::string call = b.component + "." + b.operation;
    SceneObject* target = b.target.get();
    if (!target) return "no object to call " + call + " on";
    const ClassInfo* cls = TypeRegistry::find(b.component);
    if (!cls || cls->kind != ClassKind::Component) return "there is no component class '" + b.component + "'";
    found = componentOfClass(*target, *cls);
    if (!found) return joined({"'", target->path(), "' has no ", b.component});
    // Looked up on the class of the component found, so a binding that names a base class can also
    // call an operation of the derived one.
    op = found->classInfo().findOperation(b.operation);
    if (!op) return b.component + " has no operation '" + b.operation + "'";
    return {};
}

}  // namespace

std::string UiBinding::argumentName() const { return kArguments.name(argument); }

std::string UiBinding::setArgumentName(const std::string& name) { return kArguments.assign(argument, name); }

void runBindings(const std::vector<UiBinding>& bindings, const Component& source, const char* listName, float value) {
    Engine& engine = source.engine();
    // A binding may change or destroy its own button; run from a copy.
    const std::vector<UiBinding> calls = bindings;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        Component* found = nullptr;
        const OperationInfo* op = nullptr;
        // Resolved at its turn, not up front, since an earlier call may have destroyed this target
        // or changed its components.
        const std::string problem = resolve(calls[i], found, op);
        if (!problem.empty()) {
            // The index counts from 0: onValueChanged[1] is the second binding.
            engine.log().write(source.className() + " '" + source.gameObject().path() + "' " + listName + "[" +
                               std::to_string(i) + "]: " + problem);
            continue;
        }
        const std::vector<Value> args = argumentsOf(calls[i], value);
        engine.lifecycle().guarded(*found, calls[i].operation.c_str(), [&] { op->invoke(found, args); });
    }
}

// Writing int, float, bool or string goes through a setter that also switches `argument`, so the
// property written last decides the kind.
ZUVY_REGISTER(UiBinding) {
    cls.field("target", &UiBinding::target)
        .field("component", &UiBinding::component)
        .field("operation", &UiBinding::operation)
        .property("argument", &UiBinding::argumentName, &UiBinding::setArgumentName)
        .property("int", &UiBinding::intArgument, &UiBinding::setIntArgument)
        .property("float", &UiBinding::floatArgument, &UiBinding::setFloatArgument)
        .property("bool", &UiBinding::boolArgument, &UiBinding::setBoolArgument)
        .property("string", &UiBinding::stringArgument, &UiBinding::setStringArgument);
}

}  // namespace zuvy
