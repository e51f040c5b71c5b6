/*
 * Keeps an image's fill fraction inside 0..1 and gives data access to its fill settings. The fill
 * method is read and written as a word, both ways through one name table, so a new method needs a
 * row there and a larger table size.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumNames.h"

namespace zuvy {

namespace {
constexpr EnumNames<FillMethod, 4> kFillMethods({{{FillMethod::None, "none"},
                                                  {FillMethod::Horizontal, "horizontal"},
                                                  {FillMethod::Vertical, "vertical"},
                                                  {FillMethod::Radial360, "radial360"}}});
}  // namespace

void Image::setFillAmount(float amount) {
    // NaN compares false with both bounds, so std::clamp would hand it back and it would be
    // stored.
    if (std::isnan(amount)) return;
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

std::string Image::fillMethodName() const { return kFillMethods.name(fillMethod); }

std::string Image::setFillMethodName(const std::string& name) { return kFillMethods.assign(fillMethod, name); }

ZUVY_REGISTER(Image) {
    cls.base<UiGraphic>()
        .field("sprite", &Image::sprite)
        .property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
        .property("fillMethod", &Image::fillMethodName, &Image::setFillMethodName)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise);
}

}  // namespace zuvy
