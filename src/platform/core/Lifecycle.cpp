/*
 * Keeps the list of live components and runs their per-frame callbacks over it. Components join at
 * the end and leave a null slot behind, so indices stay valid while a pass is running; the slots
 * are closed once it ends. A newcomer also waits in a queue for its first frame, and the other
 * passes skip it until that has run. An exception from a callback in these passes is logged and
 * the pass goes on.
 */
#include "platform/core/Lifecycle.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/MissingReference.h"
#include "platform/core/SceneObject.h"

namespace zuvy {

void Lifecycle::becameLive(Component& c) {
    c.liveIndex_ = static_cast<std::int32_t>(live_.size());
    live_.push_back(&c);
    ++liveCount_;
    // The queued flag stops a component that is switched off and on before its first frame from
    // being queued twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(c.id());
    }
}

void Lifecycle::becameDormant(Component& c) {
    if (c.liveIndex_ >= 0) {
        live_[static_cast<std::size_t>(c.liveIndex_)] = nullptr;
        c.liveIndex_ = -1;
        --liveCount_;
        holes_ = true;
    }
}

void Lifecycle::compact() {
    if (!holes_) return;
    std::size_t out = 0;
    for (Component* c : live_) {
        if (!c) continue;
        // Each survivor's index follows its move: in [A, null, C], C goes from 2 to 1.
        c->liveIndex_ = static_cast<std::int32_t>(out);
        live_[out++] = c;
    }
    live_.resize(out);
    holes_ = false;
}

void Lifecycle::runFirstFrames() {
    // A first-frame callback may enable more components; they start in the
    // same pass, as they would have if enabled a moment earlier.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        // Ids are queued instead of pointers, so a component destroyed while waiting resolves to
        // null and is skipped.
        auto* c = static_cast<Component*>(ObjectTable::resolve(pendingStart_[i]));
        if (!c) continue;
        c->startQueued_ = false;
        // One that is dormant by now has lost its queued flag, so becoming live again queues it
        // anew.
        if (!c->live_ || c->started_) continue;
        // Set before the call, so switching off and on inside onFirstFrame does not queue it
        // again.
        c->started_ = true;
        guarded(*c, "onFirstFrame", [c] { c->onFirstFrame(); });
    }
    pendingStart_.clear();
}

template <class F>
void Lifecycle::forEachStarted(const char* callback, F&& f) {
    // Components made live during the pass wait for their first frame; those
    // that go dormant leave a hole that is closed after the pass.
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (!c || !c->started_) continue;
        try {
            f(*c);
        } catch (...) {
            report(*c, callback, std::current_exception());
        }
    }
    compact();
}

void Lifecycle::runFixedStep() {
    forEachStarted("onFixedStep", [](Component& c) { c.onFixedStep(); });
}
void Lifecycle::runFrame() {
    forEachStarted("onFrame", [](Component& c) { c.onFrame(); });
}
void Lifecycle::runAfterFrame() {
    forEachStarted("onAfterFrame", [](Component& c) { c.onAfterFrame(); });
}
void Lifecycle::broadcastFocus(bool focused) {
    forEachStarted("onFocusChanged", [focused](Component& c) { c.onFocusChanged(focused); });
}

void Lifecycle::report(const Component& component, const char* callback, std::exception_ptr error) {
    std::string line = nameOf_(component) + "." + callback + " on '" + component.gameObject().name() + "': ";
    try {
        // Rethrowing lets the catch clauses pick the wording by exception type.
        std::rethrow_exception(error);
    } catch (const MissingReference& e) {
        line += e.what();
    } catch (const std::exception& e) {
        line += "error: ";
        line += e.what();
    } catch (...) {
        line += "unknown error";
    }
    log_.write(std::move(line));
}

}  // namespace zuvy
