/*
 * Registers the icon component for reflection, with its owner and entity as fields.
 */
#include "platform/minimap/MiniMapIcon.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

ZUVY_REGISTER(MiniMapIcon) {
    cls.base<Component>().field("owner", &MiniMapIcon::owner).field("entity", &MiniMapIcon::entity);
}

}  // namespace zuvy
