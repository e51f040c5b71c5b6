/*
 * Registers the colour and the raycast flag that drawn UI classes inherit.
 */
#include "platform/ui/UiGraphic.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

ZUVY_REGISTER(UiGraphic) {
    cls.base<Component>().field("color", &UiGraphic::color).field("raycastTarget", &UiGraphic::raycastTarget);
}

}  // namespace zuvy
