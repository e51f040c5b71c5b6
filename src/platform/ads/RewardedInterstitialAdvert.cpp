/*
 * Keeps the reward callback from show() until the network delivers the reward.
 */
#include "platform/ads/RewardedInterstitialAdvert.h"

namespace zuvy {

void RewardedInterstitialAdvert::show(RewardHandler onEarned) {
    {
        const std::lock_guard guard(mutex_);
        // Stored before the request, so a reward can never arrive ahead of its handler.
        onEarned_ = std::move(onEarned);
    }
    requestShow();
}

void RewardedInterstitialAdvert::deliverReward(const AdvertReward& reward) {
    RewardHandler handler;
    {
        const std::lock_guard guard(mutex_);
        handler = onEarned_;
    }
    if (handler) handler(reward);
}

}  // namespace zuvy
