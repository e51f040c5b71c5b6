/*
 * Forwards a component's requests to its owner and context, and turns changes of the enabled flag
 * into lifecycle callbacks. Delayed calls and sequences are filed under the component's id, not
 * its address.
 */
#include "platform/core/Component.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/ObjectContext.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

ObjectContext& Component::context() const { return owner_->context(); }
Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so on an inactive object only the setting changes and no
    // callback runs.
    if (!owner_ || !owner_->activeInHierarchy() || owner_->isDestroying()) return;
    Lifecycle& lifecycle = context().lifecycle();
    if (lifecycle.callbacksHeld()) return;
    if (enabled && !live_) {
        owner_->activateComponent(*this);
    } else if (!enabled && live_) {
        // Cleared before the callback, so isLive() already reads false inside onDisable.
        live_ = false;
        lifecycle.becameDormant(*this);
        lifecycle.guarded(*this, "onDisable", [this] { onDisable(); });
    }
}

void Component::callLater(std::string_view operation, float delay) {
    context().callLater(id(), std::string(operation), delay);
}

void Component::cancelCalls(std::string_view operation) { context().cancelCalls(id(), operation); }

bool Component::hasPendingCall(std::string_view operation) const { return context().hasPendingCall(id(), operation); }

void Component::stopSequences() { context().stopSequences(id()); }

}  // namespace zuvy
