#pragma once

#include <functional>
#include <mutex>

#include "platform/ads/FullScreenAdvert.h"

namespace zuvy {

// Loaded through AdNetwork::loadRewardedInterstitial, which hands it over
// only once it has loaded. Its reward goes to the callback given to show().
class RewardedInterstitialAdvert : public FullScreenAdvert {
public:
    using RewardHandler = std::function<void(const AdvertReward&)>;

    RewardedInterstitialAdvert(std::weak_ptr<AdvertBackend> backend, AdvertId id, std::string unitId)
        : FullScreenAdvert(std::move(backend), id, AdvertFormat::RewardedInterstitial, std::move(unitId)) {}

    void show(RewardHandler onEarned);
    void deliverReward(const AdvertReward& reward) override;

private:
    mutable std::mutex mutex_;  // the handler is set on the frame thread, called on the network's
    RewardHandler onEarned_;
};

}  // namespace zuvy
