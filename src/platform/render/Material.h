#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Resources.h"

namespace zuvy {

// One named texture slot of a material ("_MainTex" is the one the front end
// paints the surface with).
struct MaterialTexture {
    std::string name;
    Texture texture;
};

// The look of one renderer: its textures by slot name. Each renderer owns
// its material, so re-skinning one body leaves the others alone.
class Material {
public:
    static constexpr std::string_view kMainTexture = "_MainTex";

    std::vector<MaterialTexture> textures;

    void setTexture(std::string_view name, const Texture& texture);
    // The texture in that slot; an empty one when the slot is unset.
    Texture texture(std::string_view name) const;
    bool hasTexture(std::string_view name) const;
    Texture mainTexture() const { return texture(kMainTexture); }
};

}  // namespace zuvy
