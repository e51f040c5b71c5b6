/*
 * Classifies advert formats for the rest of the ad code.
 */
#include "platform/ads/AdvertTypes.h"

namespace zuvy {

const char* formatName(AdvertFormat format) {
    switch (format) {
        case AdvertFormat::Banner: return "banner";
        case AdvertFormat::MediumRectangle: return "medium-rectangle banner";
        case AdvertFormat::Interstitial: return "interstitial";
        case AdvertFormat::Rewarded: return "rewarded";
        case AdvertFormat::RewardedInterstitial: return "rewarded interstitial";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "advert";
}

bool isFullScreen(AdvertFormat format) {
    // Tests for the two banner formats, so a newly added format counts as full-screen unless
    // excluded here.
    return format != AdvertFormat::Banner && format != AdvertFormat::MediumRectangle;
}

}  // namespace zuvy
