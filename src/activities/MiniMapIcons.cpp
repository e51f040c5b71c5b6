#include "activities/MiniMapIcons.h"

#include "platform/core/MissingReference.h"
#include "platform/widgets/MiniMap.h"
#include "platform/widgets/MiniMapComponent.h"
#include "story/ActivityController.h"

namespace zuvy {

namespace {
// Far enough that a given icon stays on the map's rim wherever the girl is.
constexpr float kSeenFromAnywhere = 10000;
}  // namespace

void hideMiniMapIcon(const SceneObject& owner) {
    SceneObject& holder = *ActivityController::Instance->Minimap;
    // The overlay may sit on the sequencer's object or on a child of it; its
    // map is there whether the minimap is on screen or not.
    MiniMap* overlay = holder.getComponentInChildren<MiniMap>(true);
    if (!overlay) throw MissingReference("missing reference " + holder.name() + "'s MiniMap");
    overlay->hideIcon(owner);
}

void giveMiniMapIcon(SceneObject& object, const Sprite& icon) {
    auto& marker = object.addComponent<MiniMapComponent>();
    marker.clampDistance = kSeenFromAnywhere;
    marker.icon = icon;
}

}  // namespace zuvy
