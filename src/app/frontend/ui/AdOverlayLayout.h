#pragma once

#include "platform/ads/AdOverlay.h"
#include "platform/ui/ScreenRect.h"

namespace zuvy::frontend {

// Where the simulated network's adverts sit on a screen, shared by the
// drawing and the pointer so a click lands on what is drawn.
struct AdOverlayLayout {
    // Banner sizes are in density-independent points; the screen's height
    // decides how many pixels one is, as on a phone.
    static float pointScale(const Vec2& screen);
    static ScreenRect closeButton(const Vec2& screen);
    static ScreenRect banner(const AdOverlay::Banner& banner, const Vec2& screen);
};

}  // namespace zuvy::frontend
