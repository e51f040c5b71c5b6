#pragma once

#include <optional>
#include <string_view>

#include "app/frontend/gl/ImageRgba.h"

namespace zuvy::frontend {

// Textures painted in code, so the world has a look without picture files:
// the six skins ("skin_sunny", "skin_berry", "skin_mint", "skin_stars",
// "skin_stripes", "skin_gold"), surfaces ("grass", "path", "wood", "brick",
// "water", "checker"), the face of a light person's head ("face"), and
// patterns with colours in the name: "stripes-RRGGBB-RRGGBB",
// "dots-RRGGBB-RRGGBB", "color-RRGGBB".
class TextureGenerator {
public:
    static constexpr int kSize = 128;

    // The picture for `name`, or nothing when code does not paint that name.
    static std::optional<ImageRgba> generate(std::string_view name);
    // "RRGGBB" or "#RRGGBB" as a colour; nothing for anything else.
    static std::optional<Color> parseHex(std::string_view text);
};

}  // namespace zuvy::frontend
