/*
 * Turns sprite names into looks and remembers each result in looks_. A name is tried in turn as a
 * plain shape, as an icon painted by IconPainter and as a PNG in the sprites folder; if all three
 * fail it becomes a rounded rectangle and is reported. Textures go through the shared
 * TextureLibrary.
 */
#include "app/frontend/ui/SpriteLibrary.h"

#include "app/frontend/gl/AssetFile.h"
#include "app/frontend/gl/TextureLibrary.h"
#include "app/frontend/ui/IconPainter.h"
#include "platform/scene/AssetUses.h"

namespace zuvy::frontend {

namespace {
constexpr int kIconPixels = 128;
constexpr float kRounding = 16;
}  // namespace

SpriteLibrary::SpriteLibrary(std::filesystem::path folder, TextureLibrary& textures, Reporter report)
    : folder_(std::move(folder)), textures_(textures), report_(std::move(report)) {}

// Returned references stay valid while the library lives, since unordered_map does not move its
// elements and none is erased.
const SpriteLook& SpriteLibrary::look(const std::string& name) {
    if (auto it = looks_.find(name); it != looks_.end()) return it->second;
    SpriteLook look;
    look.texture = textures_.uiWhite();
    // The "ui/" names are the ones the game's scenes use for their shapes.
    const std::string icon = name == "ui/coin" ? "icon_coin" : name == "ui/hand" ? "icon_hand" : name;
    if (name.empty() || name == "Square") {
        look.shape = UiShape::Rect;
    } else if (name == "UISprite" || name == "Panel" || name == "Background" || name == "Button" ||
               name == "RoundedRect" || name == "ui/button" || name == "ui/panel") {
        look.shape = UiShape::RoundedRect;
        look.radius = kRounding;
    } else if (name == "ui/pill" || name == "ui/meter") {
        // Fully round ends: the shader caps the radius at half the height.
        look.shape = UiShape::RoundedRect;
        look.radius = 1e4f;
    } else if (name == "ui/meter-rim") {
        look.shape = UiShape::RoundedRect;
        look.radius = 1e4f;
        look.border = 3;
    } else if (name == "Circle" || name == "Knob" || name == "Dot" || name == "Ring" || name == "ui/circle") {
        look.shape = UiShape::Ellipse;
    } else if (auto painted = IconPainter::paint(icon, kIconPixels)) {
        // Row 0 of the picture is its top, while the UI's quads start their texture coordinates at
        // the bottom left.
        painted->flipVertically();
        look.texture = textures_.upload("\x01" + icon, *painted, false);
    } else {
        // Stands as the reason when assetFile gives no path, as loadPng is not called then.
        std::string why = "not a plain name inside the sprites folder";
        const auto path = assetFile(folder_, name, ".png");
        if (auto file = path ? ImageRgba::loadPng(*path, why) : std::nullopt) {
            file->flipVertically();
            look.texture = textures_.upload("\x01sprite:" + name, *file, false);
        } else {
            look.shape = UiShape::RoundedRect;
            look.radius = kRounding;
            if (report_)
                report_("sprite '" + name + "' is neither drawn in code nor a file (" + why + ")" +
                        asset_uses::askedForAt(name));
        }
    }
    // Failures are kept too, so a missing sprite is looked for and reported once.
    return looks_.emplace(name, look).first->second;
}

}  // namespace zuvy::frontend
