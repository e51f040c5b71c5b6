#pragma once

#include "platform/ads/Advert.h"

namespace zuvy {

// An advert that covers the screen when shown. It shows once; load a fresh
// one for the next showing.
class FullScreenAdvert : public Advert {
public:
    using Advert::Advert;

    AdvertEvent<const AdvertError&> showFailed;

    // Called by the network on its thread when the player has earned the
    // reward; only the rewarding formats pay it out.
    virtual void deliverReward(const AdvertReward&) {}
};

}  // namespace zuvy
