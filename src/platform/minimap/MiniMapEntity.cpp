/*
 * Registers the minimap settings of an object with the reflection builder, field by field and
 * under their C++ names.
 */
#include "platform/minimap/MiniMapEntity.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

// No base is given, since the struct derives from nothing; MiniMap, by contrast, names Component.
ZUVY_REGISTER(MiniMapEntity) {
    cls.field("showDetails", &MiniMapEntity::showDetails)
        .field("icon", &MiniMapEntity::icon)
        .field("rotateWithObject", &MiniMapEntity::rotateWithObject)
        .field("upAxis", &MiniMapEntity::upAxis)
        .field("rotation", &MiniMapEntity::rotation)
        .field("size", &MiniMapEntity::size)
        .field("clampInBorder", &MiniMapEntity::clampInBorder)
        .field("clampDist", &MiniMapEntity::clampDist)
        .field("mapObjects", &MiniMapEntity::mapObjects)
        .field("color", &MiniMapEntity::color);
}

}  // namespace zuvy
