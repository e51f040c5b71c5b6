// `trigger` and `collide`: contact callbacks delivered by hand, as if the
// physics step had found the contact, but only to the target's side.
#include <exception>
#include <vector>

#include "app/scenario/CommandArgs.h"
#include "app/scenario/CommandTable.h"
#include "app/scenario/ScenarioError.h"
#include "app/scenario/ScenarioSession.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace zuvy::scenario {

namespace {

struct ContactSides {
    SceneObject* receiver = nullptr;
    Collider* other = nullptr;
};

ContactSides sides(ScenarioSession& s, const CommandArgs& args) {
    args.expectCount(2);
    const TargetResolver resolver = s.resolver();
    ContactSides c;
    c.receiver = &resolver.objectOf(resolver.resolve(args.target(0)));
    c.other = &resolver.componentOf<Collider>(resolver.resolve(args.target(1)));
    if (!c.receiver->activeInHierarchy())
        throw ScenarioError("'" + args.name(0) + "' is not shown, so it gets no contacts");
    return c;
}

// Calls `deliver` on every live component of the receiver. A component that
// raises is logged as the engine logs a failing callback, the others still
// get the contact, and the line is in error.
template <class F>
void deliverToLive(ScenarioSession& s, SceneObject& receiver, const char* callback, F&& deliver) {
    std::vector<Handle<Component>> targets;
    for (const auto& c : receiver.components())
        if (c->isLive()) targets.emplace_back(c.get());
    std::string failures;
    for (const auto& handle : targets) {
        Component* c = handle.get();
        if (!c || !c->isLive()) continue;
        try {
            deliver(*c);
        } catch (const std::exception& e) {
            s.engine().lifecycle().report(*c, callback, std::current_exception());
            failures += (failures.empty() ? "" : "; ") + c->className() + "." + callback + ": " + e.what();
        } catch (...) {
            s.engine().lifecycle().report(*c, callback, std::current_exception());
            failures += (failures.empty() ? "" : "; ") + c->className() + "." + callback + " raised";
        }
    }
    if (!failures.empty()) throw ScenarioError("the game raised an error: " + failures);
}

void trigger(ScenarioSession& s, const CommandArgs& args) {
    const ContactSides c = sides(s, args);
    Handle<Collider> other(c.other);
    deliverToLive(s, *c.receiver, "onTriggerEntered", [&](Component& target) { target.onTriggerEntered(*other); });
}

void collide(ScenarioSession& s, const CommandArgs& args) {
    const ContactSides c = sides(s, args);
    Collision contact;
    contact.collider = c.other;
    contact.gameObject = &c.other->gameObject();
    contact.rigidbody = c.other->attachedRigidbody();
    contact.point = c.other->transform().position();
    const Vec3 between = c.receiver->transform().position() - contact.point;
    const float length = glm::length(between);
    contact.normal = length > 1e-6f ? between / length : Vec3(0, 1, 0);
    deliverToLive(s, *c.receiver, "onCollisionEntered", [&](Component& target) {
        // Each component gets its own copy: one may not spoil the contact for the next.
        Collision copy = contact;
        target.onCollisionEntered(copy);
    });
}

}  // namespace

void addContactCommands(CommandTable& t) {
    t.add("trigger", "trigger TARGET OTHER", trigger);
    t.add("collide", "collide TARGET OTHER", collide);
}

}  // namespace zuvy::scenario
