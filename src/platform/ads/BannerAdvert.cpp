/*
 * Builds a banner on the common advert base, with the format derived from the size.
 */
#include "platform/ads/BannerAdvert.h"

namespace zuvy {

namespace {
AdvertFormat bannerFormat(BannerSize size) {
    // Both sides must match: 300x250 is a medium rectangle, 300x200 a plain banner.
    return size == BannerSize::mediumRectangle() ? AdvertFormat::MediumRectangle : AdvertFormat::Banner;
}
}  // namespace

BannerAdvert::BannerAdvert(std::weak_ptr<AdvertBackend> backend, AdvertId id, std::string unitId, BannerSize size,
                           BannerPlacement placement)
    : Advert(std::move(backend), id, bannerFormat(size), std::move(unitId)), size_(size), placement_(placement) {}

}  // namespace zuvy
