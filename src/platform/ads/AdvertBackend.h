#pragma once

#include "platform/ads/AdvertRequest.h"
#include "platform/ads/AdvertTypes.h"

namespace zuvy {

// What an advert object asks of the network that made it. Adverts keep only a
// weak reference: once the network is gone every call is a no-op.
class AdvertBackend {
public:
    virtual ~AdvertBackend() = default;

    virtual void load(AdvertId advert, const AdvertRequest& request) = 0;
    virtual void show(AdvertId advert) = 0;
    virtual bool isLoaded(AdvertId advert) const = 0;
    // Asked for and not answered yet.
    virtual bool isLoading(AdvertId advert) const = 0;
    virtual void destroy(AdvertId advert) = 0;
};

}  // namespace zuvy
