#pragma once

#include <array>

#include <cstddef>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace zuvy {

// The shapes the front end can draw without model files.
enum class MeshPrimitive { Box, Sphere, Capsule, Cylinder, Plane, Quad, Cone };
// How many there are: tables indexed by a primitive are this long.
constexpr std::size_t kMeshPrimitiveCount = 7;
// Every primitive, in the enumeration's order: a table indexed by one holds them in this order.
constexpr std::array<MeshPrimitive, kMeshPrimitiveCount> kMeshPrimitives = {
    MeshPrimitive::Box,   MeshPrimitive::Sphere, MeshPrimitive::Capsule, MeshPrimitive::Cylinder,
    MeshPrimitive::Plane, MeshPrimitive::Quad,   MeshPrimitive::Cone};
static_assert(static_cast<std::size_t>(MeshPrimitive::Cone) + 1 == kMeshPrimitiveCount, "one entry per primitive");

// What the front end draws for an object: a primitive shape in a colour,
// optionally textured through the renderer's own material.
class MeshRenderer : public Component {
public:
    MeshPrimitive primitive = MeshPrimitive::Box;
    Color color;
    bool visible = true;
    bool castShadow = true;
    // Scenes set it as `material`; code goes through material().
    Material materialData;

    Material& material() { return materialData; }
    const Material& material() const { return materialData; }

    // The primitive as data names it: "box", "sphere", "capsule", ...
    std::string primitiveName() const;
    std::string setPrimitiveName(const std::string& name);
    // The main texture slot, which is what scenes and skins usually set.
    Texture mainTexture() const { return materialData.mainTexture(); }
    void setMainTexture(const Texture& texture) { materialData.setTexture(Material::kMainTexture, texture); }
};

}  // namespace zuvy
