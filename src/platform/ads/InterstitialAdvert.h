/*
 * Fixes the format to Interstitial and opens load and show to the game; deliverReward keeps its
 * empty base version, so no reward is paid.
 */
#pragma once

#include "platform/ads/FullScreenAdvert.h"

namespace zuvy {

class InterstitialAdvert : public FullScreenAdvert {
public:
    InterstitialAdvert(std::weak_ptr<AdvertBackend> backend, AdvertId id, std::string unitId)
        : FullScreenAdvert(std::move(backend), id, AdvertFormat::Interstitial, std::move(unitId)) {}

    void load(const AdvertRequest& request) { requestLoad(request); }
    void show() { requestShow(); }
};

}  // namespace zuvy
