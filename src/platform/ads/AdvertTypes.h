#pragma once

#include <cstdint>
#include <string>

namespace zuvy {

// The small values that travel between the game, an ad network and its events.

using AdvertId = std::uint64_t;

enum class AdvertFormat { Banner, MediumRectangle, Interstitial, Rewarded, RewardedInterstitial };

const char* formatName(AdvertFormat format);
bool isFullScreen(AdvertFormat format);

struct BannerSize {
    int width = 320;
    int height = 50;

    static constexpr BannerSize standard() { return {320, 50}; }
    static constexpr BannerSize mediumRectangle() { return {300, 250}; }
    bool operator==(const BannerSize&) const = default;
};

// Where a banner sits on the screen. The numbers are the ones scenes and
// settings use, so they must not be renumbered.
enum class BannerPlacement {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Centre = 6,
};

struct AdvertError {
    enum Code : int {
        Internal = 0,
        InvalidRequest = 1,
        Network = 2,
        NoFill = 3,
        NotReady = 4,     // shown before it loaded
        AlreadyUsed = 5,  // a full-screen advert shows once
        AnotherOnScreen = 6,
        ShowFailed = 7,  // it went wrong while presenting
    };
    int code = Internal;
    std::string message;
};

// What the network says the player earned; the game pays its own amounts.
struct AdvertReward {
    std::string type;
    double amount = 0;
};

// Revenue reported for one impression.
struct AdvertRevenue {
    std::int64_t micros = 0;
    std::string currency;
};

// Passed to the completion callback of initialisation.
struct AdNetworkStatus {
    bool ready = false;
    std::string description;
};

}  // namespace zuvy
