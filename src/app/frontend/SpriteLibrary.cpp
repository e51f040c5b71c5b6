/*
 * Turns a sprite name into a texture and a shape, and remembers the answer. Names of plain shapes
 * are tried first, then icons painted in code, then a PNG in the folder. The last resort is a
 * rounded rectangle, which is remembered too, so a missing sprite is reported once.
 */
#include "app/frontend/SpriteLibrary.h"

#include "app/frontend/IconPainter.h"
#include "app/frontend/TextureLibrary.h"

namespace zuvy::frontend {

namespace {
constexpr int kIconPixels = 128;
constexpr float kRounding = 16;
}  // namespace

SpriteLibrary::SpriteLibrary(std::filesystem::path folder, TextureLibrary& textures, Reporter report)
    : folder_(std::move(folder)), textures_(textures), report_(std::move(report)) {}

const SpriteLook& SpriteLibrary::look(const std::string& name) {
    if (auto it = looks_.find(name); it != looks_.end()) return it->second;
    SpriteLook look;
    // Plain shapes keep this white texture, so only the quad's colour shows.
    look.texture = textures_.white();
    if (name.empty() || name == "Square") {
        look.shape = UiShape::Rect;
    } else if (name == "UISprite" || name == "Panel" || name == "Background" || name == "Button" ||
               name == "RoundedRect") {
        look.shape = UiShape::RoundedRect;
        look.radius = kRounding;
    } else if (name == "Circle" || name == "Knob" || name == "Dot" || name == "Ring") {
        look.shape = UiShape::Ellipse;
    } else if (auto icon = IconPainter::paint(name, kIconPixels)) {
        // Reverses the rows before upload to suit the UI's bottom-left origin.
        icon->flipVertically();
        look.texture = textures_.upload("\x01" + name, *icon, false);
    } else {
        std::string why;
        if (auto file = ImageRgba::loadPng(folder_ / (name + ".png"), why)) {
            file->flipVertically();
            // The "sprite:" part keeps the keys of files apart from those of painted icons.
            look.texture = textures_.upload("\x01sprite:" + name, *file, false);
        } else {
            look.shape = UiShape::RoundedRect;
            look.radius = kRounding;
            if (report_) report_("sprite '" + name + "' is neither drawn in code nor a file (" + why + ")");
        }
    }
    return looks_.emplace(name, look).first->second;
}

}  // namespace zuvy::frontend
