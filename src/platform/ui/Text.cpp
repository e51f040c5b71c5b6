/*
 * Gives data access to a label's text, size, outline and alignment. The alignment is an enum in
 * memory and a word in data; both directions use one table, so a name that is read out can be
 * written back.
 */
#include "platform/ui/Text.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumNames.h"

namespace zuvy {

namespace {
// The size in the type counts the rows, so a tenth alignment needs both a new row and a 10 here.
constexpr EnumNames<TextAlignment, 9> kAlignments({{{TextAlignment::TopLeft, "top-left"},
                                                    {TextAlignment::Top, "top"},
                                                    {TextAlignment::TopRight, "top-right"},
                                                    {TextAlignment::Left, "left"},
                                                    {TextAlignment::Center, "center"},
                                                    {TextAlignment::Right, "right"},
                                                    {TextAlignment::BottomLeft, "bottom-left"},
                                                    {TextAlignment::Bottom, "bottom"},
                                                    {TextAlignment::BottomRight, "bottom-right"}}});
}  // namespace

std::string Text::alignmentName() const { return kAlignments.name(alignment); }

// The table gets the member itself to assign to, and its string result goes back to the caller
// unchanged.
std::string Text::setAlignmentName(const std::string& name) { return kAlignments.assign(alignment, name); }

ZUVY_REGISTER(Text) {
    cls.base<UiGraphic>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("outline", &Text::outline)
        .property("alignment", &Text::alignmentName, &Text::setAlignmentName);
}

}  // namespace zuvy
