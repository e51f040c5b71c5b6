#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdvertTypes.h"

namespace zuvy {

// What the simulated network has on screen, for the front end to draw and the
// scenario runner to check. A snapshot: ask again each frame.
struct AdOverlay {
    // A full-screen advert, or the landing page of a clicked banner.
    struct Screen {
        AdvertId advert = 0;
        AdvertFormat format = AdvertFormat::Interstitial;
        std::string unitId;
        double countdown = 0;   // seconds before the close button (and a reward) comes
        bool closable = false;  // draw the close button
        bool rewarded = false;  // the reward has been paid
    };
    struct Banner {
        AdvertId advert = 0;
        AdvertFormat format = AdvertFormat::Banner;
        std::string unitId;
        BannerSize size;
        BannerPlacement placement = BannerPlacement::Top;
    };

    std::optional<Screen> screen;
    std::vector<Banner> banners;  // loaded banners, oldest first
};

}  // namespace zuvy
