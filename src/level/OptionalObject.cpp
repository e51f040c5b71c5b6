/*
 * Switches scene objects on and off under two policies for a missing one: switchOptional logs it
 * and carries on, while setShown follows the handle regardless.
 */
#include "level/OptionalObject.h"

#include "platform/core/Log.h"

namespace zuvy {

bool switchOptional(const Handle<SceneObject>& object, bool shown, const std::string& what) {
    SceneObject* target = object.get();
    if (!target) {
        // For example, "avtivitycontrollergp.PlayerMainCamera is missing; skipped".
        logSkipped(what + " is missing");
        return false;
    }
    target->setActive(shown);
    return true;
}

void setShown(const Handle<SceneObject>& object, bool shown) { object->setActive(shown); }
void setShown(const Handle<Button>& button, bool shown) { button->gameObject().setActive(shown); }

void logSkipped(const std::string& what) { logLine(what + "; skipped"); }

}  // namespace zuvy
