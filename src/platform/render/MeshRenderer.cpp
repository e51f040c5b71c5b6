/*
 * Exposes a renderer to data. The shape travels as a name that a fixed table translates both ways,
 * the main texture as a property that ends up in the renderer's own material, and the rest as
 * plain fields.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumNames.h"

namespace zuvy {

namespace {
// Data spells shapes with these strings, so changing one breaks the files that use the old
// spelling.
constexpr EnumNames<MeshPrimitive, 7> kPrimitives({{{MeshPrimitive::Box, "box"},
                                                    {MeshPrimitive::Sphere, "sphere"},
                                                    {MeshPrimitive::Capsule, "capsule"},
                                                    {MeshPrimitive::Cylinder, "cylinder"},
                                                    {MeshPrimitive::Plane, "plane"},
                                                    {MeshPrimitive::Quad, "quad"},
                                                    {MeshPrimitive::Cone, "cone"}}});
}  // namespace

std::string MeshRenderer::primitiveName() const { return kPrimitives.name(primitive); }

std::string MeshRenderer::setPrimitiveName(const std::string& name) { return kPrimitives.assign(primitive, name); }

ZUVY_REGISTER(MeshRenderer) {
    // `texture` is a view of the "_MainTex" slot inside `material`, so both names reach the same
    // data.
    cls.base<Component>()
        .property("primitive", &MeshRenderer::primitiveName, &MeshRenderer::setPrimitiveName)
        .field("color", &MeshRenderer::color)
        .field("visible", &MeshRenderer::visible)
        .field("castShadow", &MeshRenderer::castShadow)
        .field("material", &MeshRenderer::materialData)
        .property("texture", &MeshRenderer::mainTexture, &MeshRenderer::setMainTexture);
}

}  // namespace zuvy
