#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "app/frontend/gl/ImageRgba.h"

namespace zuvy::frontend {

// The UI's icons, painted in code as smooth shapes: "icon_play",
// "icon_pause", "icon_home", "icon_retry", "icon_next", "icon_settings",
// "icon_sound", "icon_music", "icon_close", "icon_coin", "icon_lock",
// "icon_star", "icon_check", "icon_heart", "icon_left", "icon_right",
// "icon_gift", "icon_hand". Icons are white unless colour is part of what
// they mean (the coin is gold), so an image's colour tints them.
class IconPainter {
public:
    static const std::vector<std::string_view>& names();
    // A `size`-pixel square picture of the icon, or nothing for another name.
    static std::optional<ImageRgba> paint(std::string_view name, int size);
};

}  // namespace zuvy::frontend
