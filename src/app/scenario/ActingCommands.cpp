// Acting on the program: operations, teleports, focus and `clear`.
#include <vector>

#include "app/scenario/CommandArgs.h"
#include "app/scenario/CommandTable.h"
#include "app/scenario/ScenarioError.h"
#include "app/scenario/ScenarioSession.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassInfo.h"

namespace zuvy::scenario {

namespace {

// An operation and what to invoke it on. `self` is null for a static operation named through its
// class or on a plain object; one found on a component carries that component, static or not.
struct BoundOperation {
    const OperationInfo* op = nullptr;
    Object* self = nullptr;
};

// Gives null when the class has no such operation, which bindOperation relies on to move on to the
// next component.
const OperationInfo* findOp(const Object& object, const std::string& name) {
    return TypeRegistry::classOf(object).findOperation(name);
}

// The operation `name` of what `place` names. On a scene object it is the
// first of its components that has one of that name.
BoundOperation bindOperation(ScenarioSession& s, const Place& place, const std::string& name) {
    const TargetResolver resolver = s.resolver();
    if (place.kind == Place::Kind::Class) {
        const OperationInfo* op = place.cls->findOperation(name);
        // A static operation is settled before instanceOf is asked, so it needs no instance in the
        // scene.
        if (op && op->isStatic) return {op, nullptr};
        if (!op) throw ScenarioError(place.cls->name + " has no operation '" + name + "'");
        Object& instance = resolver.instanceOf(*place.cls);
        // Looked up again on the class of the instance found, so the operation comes from that
        // class and not from the one named in the path.
        return {findOp(instance, name), &instance};
    }
    Object* target = place.object;
    if (place.kind == Place::Kind::Value) target = &resolver.objectOf(place);
    if (auto* so = dynamic_cast<SceneObject*>(target)) {
        // Only the components are searched, not the scene object's own class. When none matches,
        // the command fails here and does not fall through to the plain lookup below.
        for (const auto& c : so->components())
            if (const OperationInfo* op = findOp(*c, name)) return {op, c.get()};
        throw ScenarioError("no component of '" + so->path() + "' has an operation '" + name + "'");
    }
    if (const OperationInfo* op = findOp(*target, name)) return {op, op->isStatic ? nullptr : target};
    throw ScenarioError(TypeRegistry::classOf(*target).name + " has no operation '" + name + "'");
}

void call(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1, 64);
    const TargetPath path = args.target(0);
    if (path.steps.empty() || path.steps.back().kind != TargetStep::Kind::Member)
        args.fail("name the operation after a dot: TARGET.Operation");
    // The last step is the operation and the rest is its owner: `call Door.Open 2` resolves
    // `Door`, binds `Open` and passes the single value 2.
    const std::string opName = path.steps.back().name;
    const TargetPath owner = path.withoutLastStep();
    // A bare class stays a class here, so `Class.Op` reaches a static
    // operation even with no instance around.
    const Place place = s.resolver().resolve(owner);
    const BoundOperation bound = bindOperation(s, place, opName);

    std::vector<Value> values;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const ScenarioToken& t = args.at(i);
        // An unquoted `@Door` passes a reference to that object, while `"@Door"` in quotes stays a
        // string. A lone `@` goes to args.value, which refuses it as no literal.
        if (!t.quoted && t.text.size() > 1 && t.text[0] == '@') {
            values.push_back(Value::ref(&s.resolver().objectOf(s.resolver().resolve(TargetPath::parse(t.text)))));
        } else {
            values.push_back(args.value(i));
        }
    }
    // Emptied before the call, so an operation that throws does not leave the result of an earlier
    // one behind. Arguments that fail to read throw above and leave it untouched.
    s.setReturned(Value());
    try {
        s.setReturned(bound.op->invoke(bound.self, values));
    } catch (const std::invalid_argument& e) {
        // This handler must come first, since std::invalid_argument is also a std::exception. Its
        // message is passed on as it is, without the path in front.
        throw ScenarioError(e.what());
    } catch (const std::exception& e) {
        throw ScenarioError(path.text + " raised an error: " + e.what());
    }
}

void teleport(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2, 4);
    // Three arguments pass the count of 2 to 4 but fit neither form, as in `teleport A 1 2`.
    if (args.size() == 3) args.fail("give a target or three coordinates");
    const TargetResolver resolver = s.resolver();
    SceneObject& object = resolver.objectOf(resolver.resolve(args.target(0)));
    Vec3 to;
    if (args.size() == 2) {
        to = resolver.objectOf(resolver.resolve(args.target(1))).transform().position();
    } else {
        to = Vec3(args.number(1), args.number(2), args.number(3));
    }
    object.transform().setPosition(to);
}

void focus(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(1);
    s.engine().setFocus(args.boolean(0));
}

void clear(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(0);
    s.engine().log().clear();
    s.forgetCounts();
}

}  // namespace

void addActingCommands(CommandTable& t) {
    t.add("call", "call TARGET.Operation [ARG...]", call);
    t.add("teleport", "teleport TARGET TARGET2 | teleport TARGET X Y Z", teleport);
    t.add("focus", "focus BOOL", focus);
    t.add("clear", "clear", clear);
}

}  // namespace zuvy::scenario
