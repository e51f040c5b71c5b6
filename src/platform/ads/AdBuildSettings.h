#pragma once

#include <string>

namespace zuvy {

// The advertising identifiers this build was configured with (CMake cache
// variables ZUVY_AD_*). Scenes may still set other unit identifiers on the ad
// controller; these are the values the shipped scenes use.
struct AdBuildSettings {
    std::string bannerUnit;      // the top banner
    std::string rectBannerUnit;  // the medium-rectangle banner
    std::string interstitialUnit;
    std::string rewardedUnit;  // also loads the rewarded interstitial
    std::string testDevice;    // 32 upper-case hexadecimal digits
    std::string keyword;       // added to every ad request

    static const AdBuildSettings& get();
};

}  // namespace zuvy
