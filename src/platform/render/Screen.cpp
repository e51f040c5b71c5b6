/*
 * Checks what is asked of the screen before storing it: a refused size, inset or window mode
 * leaves the old one in place, while an unusable render scale becomes 0.
 */
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace zuvy {

bool Screen::setSize(const Vec2& pixels) {
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(pixels.x >= 1 && pixels.y >= 1)) return false;
    size_ = pixels;
    return true;
}

void Screen::setRenderScale(float scale) {
    // Not a number, or none asked for: the window's own choice.
    renderScale_ = std::isfinite(scale) && scale > 0 ? std::clamp(scale, kMinRenderScale, 1.0f) : 0.0f;
}

bool Screen::setSafeInsets(const Insets& insets) {
    for (const float edge : {insets.left, insets.bottom, insets.right, insets.top})
        if (!std::isfinite(edge) || edge < 0) return false;
    // At 1280 by 720, left and right may add up to 640, bottom and top to 360.
    if (insets.left + insets.right > size_.x * 0.5f || insets.bottom + insets.top > size_.y * 0.5f) return false;
    insets_ = insets;
    return true;
}

void Screen::safeArea(const Vec2& screenSize, Vec2& min, Vec2& max) const {
    const Vec2 k = screenSize / size_;
    min = Vec2(insets_.left, insets_.bottom) * k;
    max = screenSize - Vec2(insets_.right, insets_.top) * k;
}

void Screen::requestWindow(const WindowMode& mode) {
    if (!(mode.size.x >= 1 && mode.size.y >= 1)) return;
    mode_ = mode;
    ++requests_;
}

std::unique_ptr<Screen> DefaultService<Screen>::create(Engine&) { return std::make_unique<Screen>(); }

}  // namespace zuvy
