/*
 * Keeps the surface size and the latest window request, ignoring sizes below one pixel.
 */
#include "platform/render/Screen.h"

namespace zuvy {

bool Screen::setSize(const Vec2& pixels) {
    // The negated >= also refuses NaN, which a plain `< 1` test would let through.
    if (!(pixels.x >= 1 && pixels.y >= 1)) return false;
    size_ = pixels;
    return true;
}

void Screen::requestWindow(const WindowMode& mode) {
    if (!(mode.size.x >= 1 && mode.size.y >= 1)) return;
    mode_ = mode;
    ++requests_;
}

std::unique_ptr<Screen> DefaultService<Screen>::create(Engine&) { return std::make_unique<Screen>(); }

}  // namespace zuvy
