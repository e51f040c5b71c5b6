#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdvertPolicy.h"
#include "platform/ads/AdvertRequest.h"
#include "platform/ads/AdvertTypes.h"
#include "platform/ads/BannerAdvert.h"
#include "platform/ads/InterstitialAdvert.h"
#include "platform/ads/RewardedAdvert.h"
#include "platform/ads/RewardedInterstitialAdvert.h"
#include "platform/engine/EngineSystem.h"

namespace zuvy {

class Engine;

// The advertising service as the ad controller sees it. Every callback and
// every advert event arrives on a thread of the network's own; hand them to
// the frame loop through FrameQueue before touching game state. The calls
// themselves are made on the frame thread.
class AdNetwork : public Service {
public:
    using InitHandler = std::function<void(const AdNetworkStatus&)>;
    // Receives the advert, or no advert and the error.
    using RewardedInterstitialHandler =
        std::function<void(std::shared_ptr<RewardedInterstitialAdvert>, const std::optional<AdvertError>&)>;

    virtual void initialize(InitHandler onComplete) = 0;
    virtual void setPolicy(const AdvertPolicy& policy) = 0;
    virtual AdvertPolicy policy() const = 0;
    // Pause the game while a full-screen advert covers it (where the platform allows).
    virtual void setPauseOnBackground(bool pause) = 0;
    virtual bool pausesOnBackground() const = 0;

    virtual std::shared_ptr<BannerAdvert> createBanner(const std::string& unitId, BannerSize size,
                                                       BannerPlacement placement) = 0;
    virtual std::shared_ptr<InterstitialAdvert> createInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<RewardedAdvert> createRewarded(const std::string& unitId) = 0;
    virtual void loadRewardedInterstitial(const std::string& unitId, const AdvertRequest& request,
                                          RewardedInterstitialHandler onComplete) = 0;

    // Whether a full-screen advert covers the game now: nothing of the
    // game's may be pressed, and what plays for the player waits.
    virtual bool coversScreen() const { return false; }
    // The player's back key on a full-screen advert: closes it once it shows
    // its close button. Whether it closed.
    virtual bool closeByBack() { return false; }
};

// Headless and desktop builds get the simulated network.
template <>
struct DefaultService<AdNetwork> {
    static std::unique_ptr<AdNetwork> create(Engine& engine);
};

}  // namespace zuvy
