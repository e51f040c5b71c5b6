/*
 * Registers the shape renderer's colours, sizes and visibility as plain fields, so a value from
 * data lands straight in the member with no setter in between.
 */
#include "platform/render/Shape2DRenderer.h"

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

ZUVY_REGISTER(Shape2DRenderer) {
    cls.base<Component>()
        .field("color", &Shape2DRenderer::color)
        .field("visible", &Shape2DRenderer::visible)
        .field("depth", &Shape2DRenderer::depth)
        .field("spokeColor", &Shape2DRenderer::spokeColor)
        .field("fillBelow", &Shape2DRenderer::fillBelow)
        .field("topColor", &Shape2DRenderer::topColor)
        .field("topThickness", &Shape2DRenderer::topThickness);
}

}  // namespace zuvy
