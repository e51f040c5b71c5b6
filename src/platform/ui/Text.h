#pragma once

#include <string>

#include "platform/ui/UiGraphic.h"

namespace zuvy {

// Where a label's text sits inside its rectangle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A text label.
class Text : public UiGraphic {
public:
    // Dark by default: labels mostly sit on light buttons and panels.
    Text() { color = Color{0.2f, 0.2f, 0.2f, 1}; }

    std::string text;
    int fontSize = 24;
    TextAlignment alignment = TextAlignment::Center;
    // A rim round every letter, so the text reads on any background; none
    // while its alpha is 0.
    Color outline{0, 0, 0, 0};

    // Data names the alignment "top-left", "top", ..., "center", ..., "bottom-right".
    std::string alignmentName() const;
    std::string setAlignmentName(const std::string& name);
};

}  // namespace zuvy
