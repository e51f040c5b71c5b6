#include "app/frontend/ui/TextFit.h"

#include <algorithm>
#include <cmath>

#include "app/frontend/ui/FontAtlas.h"

namespace zuvy::frontend {

namespace {

constexpr float kSmallestShare = 0.6f;
constexpr float kStep = 0.92f;
// Of the layout's size, on each side.
constexpr float kSideRoom = 0.15f;

bool fits(FontAtlas& font, const std::vector<std::string>& lines, float pixels, Vec2 area, float tallestBlock) {
    for (const std::string& line : lines)
        if (font.width(line, pixels) > area.x + 0.5f) return false;
    return font.lineHeight(pixels) * static_cast<float>(lines.size()) <= tallestBlock + 0.5f;
}

}  // namespace

FittedText fitText(FontAtlas& font, const std::string& text, Vec2 area, float pixels, float textScale) {
    // Letters right up to a button's side read as running off it: a long
    // translation is fitted to the width less a little room on each side.
    area.x = std::max(area.x - 2 * kSideRoom * pixels, area.x * 0.5f);
    const float tallest = std::max(area.y, font.lineHeight(pixels));
    const float smallest = pixels * kSmallestShare;
    float size = pixels * std::max(textScale, 0.0f);
    for (;;) {
        std::vector<std::string> lines = font.wrap(text, size, area.x);
        const float next = std::round(size * kStep);
        if (fits(font, lines, size, area, tallest) || next < smallest || next >= size) return {size, std::move(lines)};
        size = next;
    }
}

}  // namespace zuvy::frontend
