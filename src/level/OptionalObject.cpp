#include "level/OptionalObject.h"

#include "platform/core/Log.h"

namespace zuvy {

bool switchOptional(const Handle<SceneObject>& object, bool shown, const std::string& what) {
    SceneObject* target = object.get();
    if (!target) {
        logSkipped(what + " is missing");
        return false;
    }
    target->setActive(shown);
    return true;
}

void logSkipped(const std::string& what) { logLine(what + "; skipped"); }

}  // namespace zuvy
