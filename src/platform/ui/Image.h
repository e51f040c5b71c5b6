#pragma once

#include <string>

#include "platform/core/Resources.h"
#include "platform/ui/UiGraphic.h"

namespace zuvy {

// How much of an image is drawn when its fill amount is below 1.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A sprite in a colour. The fill amount is a fraction and never leaves
// 0..1: the level meter counts as full when it reads 1 after a write.
class Image : public UiGraphic {
public:
    Sprite sprite;
    FillMethod fillMethod = FillMethod::None;
    // Where filling starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom,
    // 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    // Clamped into 0..1; a value that is not a number leaves the fill as it was.
    void setFillAmount(float amount);

    std::string fillMethodName() const;
    std::string setFillMethodName(const std::string& name);

private:
    float fillAmount_ = 1;
};

}  // namespace zuvy
