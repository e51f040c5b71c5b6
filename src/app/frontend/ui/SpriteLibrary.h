#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>

#include "app/frontend/ui/UiPainter.h"

namespace zuvy::frontend {

class TextureLibrary;

// How a sprite name is drawn: a shape cut by the UI shader, a painted icon,
// or a picture from assets/sprites.
struct SpriteLook {
    UiShape shape = UiShape::Rect;
    float radius = 0;  // corner radius in reference units, scaled with the canvas
    float border = 0;  // > 0: only an outline this many reference units wide
    unsigned texture = 0;
};

// Sprite names to looks. Shapes: "" and "Square" are plain rectangles;
// "UISprite", "Panel", "Background", "Button", "RoundedRect" are rounded;
// "Circle", "Knob", "Dot", "Ring" are circles; "ui/meter-rim" is the
// outline of a "ui/meter". Icons come from IconPainter;
// any other name is read from `<folder>/<name>.png`; a name with none of
// these is reported once and drawn as a rounded rectangle.
class SpriteLibrary {
public:
    using Reporter = std::function<void(const std::string&)>;
    SpriteLibrary(std::filesystem::path folder, TextureLibrary& textures, Reporter report);

    const SpriteLook& look(const std::string& name);

private:
    std::filesystem::path folder_;
    TextureLibrary& textures_;
    Reporter report_;
    std::unordered_map<std::string, SpriteLook> looks_;
};

}  // namespace zuvy::frontend
