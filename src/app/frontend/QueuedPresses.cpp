/*
 * Works through a list of button paths in order: each call of step() looks up the current path
 * afresh and moves on only once its button can be pressed.
 */
#include "app/frontend/QueuedPresses.h"

#include "app/frontend/SessionRecorder.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvents.h"

namespace zuvy::frontend {

QueuedPresses::QueuedPresses(std::vector<std::string> paths) : paths_(std::move(paths)) {
    for (std::string& p : paths_)
        if (!p.empty() && p[0] == '@') p.erase(0, 1);
}

void QueuedPresses::step(Engine& engine, SessionRecorder* recorder) {
    if (done()) return;
    SceneObject* object = engine.scenes().findPath(paths_[next_]);
    Button* button = object ? object->getComponent<Button>() : nullptr;
    if (!button || !object->activeInHierarchy() || !button->interactable) return;
    // When press() returns false nothing is recorded, yet the queue still moves on to the next
    // path.
    if (UiEvents::press(*button) && recorder) recorder->press(*object);
    ++next_;
}

const std::string& QueuedPresses::waitingFor() const {
    static const std::string none;
    return done() ? none : paths_[next_];
}

}  // namespace zuvy::frontend
