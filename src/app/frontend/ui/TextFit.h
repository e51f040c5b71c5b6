#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace zuvy::frontend {

class FontAtlas;

struct FittedText {
    float pixels = 0;
    std::vector<std::string> lines;
};

// The size a label is drawn at and its lines. `pixels` (the layout's size)
// times the player's `textScale`, made smaller step by step while the text
// does not fit `area` less some room on each side (15 % of the layout's
// size): a line wider than that, or a block taller than it (or
// than one line at the layout's size, which a label may always take). It
// never goes below 60 % of the layout's size: text that does not fit even
// so shows as it is, for a test to find.
FittedText fitText(FontAtlas& font, const std::string& text, Vec2 area, float pixels, float textScale);

}  // namespace zuvy::frontend
