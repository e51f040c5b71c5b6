/*
 * Finds and replaces textures in a flat list by slot name with a linear search, and registers both
 * types so data can fill that list directly.
 */
#include "platform/render/Material.h"

#include <algorithm>

#include "platform/reflect/ClassBuilder.h"

namespace zuvy {

void Material::setTexture(std::string_view name, const Texture& texture) {
    auto it = std::find_if(textures.begin(), textures.end(), [&](const MaterialTexture& t) { return t.name == name; });
    if (it != textures.end()) {
        it->texture = texture;
    } else {
        // Appending only when no slot matches keeps names unique among slots set here.
        textures.push_back({std::string(name), texture});
    }
}

Texture Material::texture(std::string_view name) const {
    for (const MaterialTexture& t : textures)
        if (t.name == name) return t.texture;
    return {};
}

// A slot that holds an empty texture counts as unset, just like a missing one.
bool Material::hasTexture(std::string_view name) const { return !texture(name).empty(); }

ZUVY_REGISTER(MaterialTexture) {
    cls.field("name", &MaterialTexture::name).field("texture", &MaterialTexture::texture);
}

ZUVY_REGISTER(Material) { cls.field("textures", &Material::textures); }

}  // namespace zuvy
