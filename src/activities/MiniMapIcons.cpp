#include "activities/MiniMapIcons.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/minimap/MiniMap.h"
#include "presentation/MiniMapComponent.h"
#include "story/ActivityController.h"

namespace zuvy {

namespace {
// Far enough that a given icon stays on the map's rim wherever the girl is.
constexpr float kSeenFromAnywhere = 10000;
}  // namespace

void hideMiniMapIcon(const SceneObject& owner) {
    // The overlay may sit on the sequencer's object or on a child of it; its
    // map is there whether the minimap is on screen or not.
    ActivityController* level = ActivityController::Instance.get();
    SceneObject* holder = level ? level->Minimap.get() : nullptr;
    MiniMap* overlay = holder ? holder->getComponentInChildren<MiniMap>(true) : nullptr;
    // The minimap is optional: without one there is no icon to hide, and
    // the activity goes on.
    if (!overlay) {
        owner.engine().log().write("no minimap overlay: the icon of '" + owner.path() + "' is not hidden");
        return;
    }
    overlay->hideIcon(owner);
}

void giveMiniMapIcon(SceneObject& object, const Sprite& icon) {
    auto& marker = object.addComponent<MiniMapComponent>();
    marker.clampDistance = kSeenFromAnywhere;
    marker.icon = icon;
}

}  // namespace zuvy
