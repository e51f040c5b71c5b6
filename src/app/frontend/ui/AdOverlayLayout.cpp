/*
 * Turns a screen size into pixel rectangles with y up, all scaled by pointScale(), so the close
 * button and the banners grow together with the screen's height.
 */
#include "app/frontend/ui/AdOverlayLayout.h"

#include <algorithm>

namespace zuvy::frontend {

// The floor applies before the 1.2 factor: a height of 1080 gives 1.8, and heights of 180 or less
// give 0.3.
float AdOverlayLayout::pointScale(const Vec2& screen) { return std::max(screen.y / 720.0f, 0.25f) * 1.2f; }

ScreenRect AdOverlayLayout::closeButton(const Vec2& screen) {
    const float size = 56 * pointScale(screen);
    const float margin = 20 * pointScale(screen);
    return {{screen.x - margin - size, screen.y - margin - size}, {screen.x - margin, screen.y - margin}};
}

ScreenRect AdOverlayLayout::banner(const AdOverlay::Banner& banner, const Vec2& screen) {
    const float s = pointScale(screen);
    const Vec2 size(static_cast<float>(banner.size.width) * s, static_cast<float>(banner.size.height) * s);
    float left = (screen.x - size.x) * 0.5f;
    float bottom = screen.y - size.y;
    // Left and bottom start out at top centre, so each case changes only what differs; Centre
    // keeps the horizontal middle.
    switch (banner.placement) {
        case BannerPlacement::Top: break;
        case BannerPlacement::Bottom: bottom = 0; break;
        case BannerPlacement::TopLeft: left = 0; break;
        case BannerPlacement::TopRight: left = screen.x - size.x; break;
        case BannerPlacement::BottomLeft: left = 0, bottom = 0; break;
        case BannerPlacement::BottomRight: left = screen.x - size.x, bottom = 0; break;
        case BannerPlacement::Centre: bottom = (screen.y - size.y) * 0.5f; break;
    }
    return {{left, bottom}, {left + size.x, bottom + size.y}};
}

}  // namespace zuvy::frontend
