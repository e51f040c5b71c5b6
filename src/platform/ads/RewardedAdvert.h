/*
 * Fixes the format to Rewarded and turns a delivered reward into an event.
 */
#pragma once

#include "platform/ads/FullScreenAdvert.h"

namespace zuvy {

class RewardedAdvert : public FullScreenAdvert {
public:
    RewardedAdvert(std::weak_ptr<AdvertBackend> backend, AdvertId id, std::string unitId)
        : FullScreenAdvert(std::move(backend), id, AdvertFormat::Rewarded, std::move(unitId)) {}

    void load(const AdvertRequest& request) { requestLoad(request); }
    void show() { requestShow(); }

    AdvertEvent<const AdvertReward&> rewardEarned;

    // Subscribers run on the calling thread, and the first exception reaches the caller after all
    // have run.
    void deliverReward(const AdvertReward& reward) override { rewardEarned.raise(reward); }
};

}  // namespace zuvy
