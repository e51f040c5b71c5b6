/*
 * Turns one contact into callbacks on the components of both objects. deliverContact serves a's
 * side first, then b's, and each side looks its handles up again, because a callback may have
 * destroyed either collider by then. For solid contacts, seenFrom writes the event from the
 * receiver's side.
 */
#include "platform/physics/ContactEvent.h"

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace zuvy {

namespace {

// Callbacks may add or remove components, so the list is taken first.
template <class F>
void forLiveComponents(SceneObject& object, const char* callback, F&& call) {
    if (!object.activeInHierarchy()) return;
    std::vector<Handle<Component>> targets;
    targets.reserve(object.components().size());
    // Handles, not pointers, as a callback may destroy a component still waiting. The component at
    // index 0 is left out.
    for (std::size_t i = 1; i < object.components().size(); ++i) targets.emplace_back(object.components()[i].get());
    Lifecycle& lifecycle = object.engine().lifecycle();
    for (const auto& handle : targets) {
        Component* component = handle.get();
        // Checked just before each call, so a component disabled by an earlier callback gets none.
        if (!component || !component->isLive()) continue;
        lifecycle.guarded(*component, callback, [&] { call(*component); });
    }
}

void sendTrigger(const Handle<Collider>& self, const Handle<Collider>& other) {
    Collider* mine = self.get();
    Collider* theirs = other.get();
    if (!mine || !theirs) return;
    forLiveComponents(mine->gameObject(), "onTriggerEntered", [&](Component& c) { c.onTriggerEntered(*theirs); });
}

void sendCollision(const Handle<Collider>& self, Collision contact) {
    Collider* mine = self.get();
    if (!mine || !contact.collider.get()) return;
    forLiveComponents(mine->gameObject(), "onCollisionEntered", [&](Component& c) {
        // Each receiver gets its own copy: one may not spoil the next one's data.
        Collision copy = contact;
        c.onCollisionEntered(copy);
    });
}

Collision seenFrom(const ContactEvent& e, bool sideA) {
    Collision c;
    const Handle<Collider>& other = sideA ? e.b : e.a;
    c.collider = other;
    if (Collider* o = other.get()) c.gameObject = &o->gameObject();
    c.rigidbody = sideA ? e.bodyB : e.bodyA;
    c.point = e.point;
    // The stored normal points towards a, so b's side gets it reversed. With velocities of 3 for a
    // and 1 for b along one axis, a sees 2 and b sees -2.
    c.normal = sideA ? e.normal : -e.normal;
    c.relativeVelocity = sideA ? e.velocityA - e.velocityB : e.velocityB - e.velocityA;
    return c;
}

}  // namespace

void deliverContact(const ContactEvent& event) {
    if (event.trigger) {
        sendTrigger(event.a, event.b);
        sendTrigger(event.b, event.a);
    } else {
        sendCollision(event.a, seenFrom(event, true));
        sendCollision(event.b, seenFrom(event, false));
    }
}

}  // namespace zuvy
