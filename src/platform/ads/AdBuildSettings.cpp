/*
 * Fills one shared settings object from the build's macros on first use, in the struct's field
 * order.
 */
#include "platform/ads/AdBuildSettings.h"

namespace zuvy {

const AdBuildSettings& AdBuildSettings::get() {
    static const AdBuildSettings settings{
        ZUVY_AD_BANNER_UNIT,   ZUVY_AD_RECT_BANNER_UNIT, ZUVY_AD_INTERSTITIAL_UNIT,
        ZUVY_AD_REWARDED_UNIT, ZUVY_AD_TEST_DEVICE,      ZUVY_AD_KEYWORD,
    };
    return settings;
}

}  // namespace zuvy
