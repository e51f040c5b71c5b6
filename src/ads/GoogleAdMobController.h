#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/RewardOffer.h"
#include "platform/ads/AdBuildSettings.h"
#include "platform/ads/AdvertRequest.h"
#include "platform/ads/AdvertTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/UiBinding.h"

namespace zuvy {

class BannerAdvert;
class FrameQueue;
class InterstitialAdvert;
class PlayerPrefsHandler;
class RunningLevel;
class RewardedAdvert;
class RewardedInterstitialAdvert;

// The one owner of every advert of the run: it starts the network once,
// keeps the full-screen adverts loaded and pays watched rewards into
// whichever scene asked for them.
class GoogleAdMobController : public Component {
public:
    static inline Handle<GoogleAdMobController> Instance;

    std::vector<UiBinding> OnAdLoadedEvent;
    std::vector<UiBinding> OnAdFailedToLoadEvent;
    std::vector<UiBinding> OnAdOpeningEvent;
    std::vector<UiBinding> OnAdFailedToShowEvent;
    std::vector<UiBinding> OnUserEarnedRewardEvent;
    std::vector<UiBinding> OnAdClosedEvent;
    std::vector<UiBinding> OnAdClosedEventint;

    std::string BannerId = AdBuildSettings::get().bannerUnit;
    std::string RectBannerId = AdBuildSettings::get().rectBannerUnit;
    std::string InterstitialId = AdBuildSettings::get().interstitialUnit;
    std::string RewardedId = AdBuildSettings::get().rewardedUnit;

    static constexpr int kLevelReward = RewardOffer::kLevelReward;

    void onFirstFrame() override;
    void onFrame() override;

    void ShowBannerAd();
    void ShowRectBannerAd();
    void HideBannerAd();
    void HideRectBannerAd();
    void RequestAndLoadInterstitialAd();
    void ShowInterstitialAd();
    void DestroyInterstitialAd();
    void RequestAndLoadRewardedAd();
    void ShowRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    void GiveRewardHere();
    void interstitialadclosingevent();
    void rewardedadclosingevent();
    void SendNotification();

    // The offer of the rewarded advert shown last, if any (for tests and tools).
    const std::optional<RewardOffer>& currentOffer() const { return offer_; }
    // Seconds before the next attempt after `failures` failed loads or shows in a row.
    static float retryDelay(int failures);

private:
    using Action = std::function<void(GoogleAdMobController&)>;
    using Hook = std::vector<UiBinding> GoogleAdMobController::*;

    void HandleInitCompleteAction(const AdNetworkStatus& status);
    AdvertRequest CreateAdRequest() const;

    // Wraps `action` for the network's threads: calling the result only
    // queues the action, which then runs on the frame loop while this
    // controller is still alive.
    std::function<void()> onFrameLoop(Action action);
    std::function<void()> hookOnFrameLoop(Hook hook, const char* name);
    void invoke(Hook hook, const char* name);
    std::shared_ptr<FrameQueue> queue();

    void replaceBanner(std::shared_ptr<BannerAdvert>& slot, const std::string& unit, BannerSize size,
                       BannerPlacement placement);
    static void destroyBanner(std::shared_ptr<BannerAdvert>& slot);
    // The doubled reward into the level that asked, with the coin effect.
    void payLevelReward(RunningLevel& level);
    RewardOffer offerFromActiveScreen() const;
    void rewardEarned();
    void rewardedClosed();
    void endMoreCoinsOffer();
    void rewardedFailed(const char* hook, Hook which);
    void interstitialLoadFailed();

    std::shared_ptr<BannerAdvert> bannerView;
    std::shared_ptr<BannerAdvert> rectbannerview;
    std::shared_ptr<InterstitialAdvert> interstitialAd;
    std::shared_ptr<RewardedAdvert> rewardedAd;
    std::shared_ptr<RewardedInterstitialAdvert> rewardedInterstitialAd;
    std::shared_ptr<FrameQueue> queue_;

    std::optional<RewardOffer> offer_;
    // The level sequencer whose reward panel an advert has paid: its panel
    // is worth one advert, however many more are shown for it.
    Handle<Component> paidAsker_;
    int rewardedFailures_ = 0;
    int interstitialFailures_ = 0;
};

}  // namespace zuvy
