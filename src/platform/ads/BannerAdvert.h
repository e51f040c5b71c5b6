#pragma once

#include "platform/ads/Advert.h"

namespace zuvy {

// A banner goes on screen by itself once it has loaded and stays until destroyed.
class BannerAdvert : public Advert {
public:
    BannerAdvert(std::weak_ptr<AdvertBackend> backend, AdvertId id, std::string unitId, BannerSize size,
                 BannerPlacement placement);

    BannerSize size() const { return size_; }
    BannerPlacement placement() const { return placement_; }

    void load(const AdvertRequest& request) { requestLoad(request); }

private:
    BannerSize size_;
    BannerPlacement placement_;
};

}  // namespace zuvy
