/*
 * Turns a change of the enabled flag into activation or onDisable, and passes delayed calls and
 * sequences to the engine's scheduler. Those requests carry the component's id rather than a
 * pointer. Being live is tracked apart from being enabled, so the flag can change while callbacks
 * are held.
 */
#include "platform/core/Component.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/time/Scheduler.h"

namespace zuvy {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

const ClassInfo& Component::classInfo() const { return TypeRegistry::classOf(*this); }
const std::string& Component::className() const { return classInfo().name; }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so on an inactive object the change stops there.
    if (!owner_ || !owner_->activeInHierarchy() || owner_->isDestroying()) return;
    Lifecycle& lifecycle = Engine::current().lifecycle();
    if (lifecycle.callbacksHeld()) return;
    if (enabled && !live_) {
        owner_->activateComponent(*this);
    } else if (!enabled && live_) {
        // Dormant before the callback runs, so onDisable sees isLive() false, and an error in it
        // cannot leave the component in the frame passes.
        live_ = false;
        lifecycle.becameDormant(*this);
        lifecycle.guarded(*this, "onDisable", [this] { onDisable(); });
    }
}

void Component::callLater(std::string_view operation, float delay) {
    // The name is copied because the view's characters may be gone when the delay ends.
    Engine::current().scheduler().callLater(id(), std::string(operation), delay);
}

void Component::cancelCalls(std::string_view operation) { Engine::current().scheduler().cancelCalls(id(), operation); }

bool Component::hasPendingCall(std::string_view operation) const {
    return Engine::current().scheduler().hasPendingCall(id(), operation);
}

void Component::startSequence(Sequence sequence) {
    Engine::current().scheduler().startSequence(id(), std::move(sequence));
}

void Component::stopSequences() { Engine::current().scheduler().stopSequences(id()); }

}  // namespace zuvy
