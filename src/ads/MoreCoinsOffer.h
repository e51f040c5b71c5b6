#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace zuvy {

// The menu's offer of more coins for a watched advert, as the ad controller
// sees it: the menu installs its own when its classes register, so the ad
// controller pays it without knowing the menu. With none installed there is
// no such offer.
class MoreCoinsOffer {
public:
    virtual ~MoreCoinsOffer() = default;

    // Whether the offer's flag is up.
    virtual bool isUp() const = 0;
    // Lowers the flag: the offer is over.
    virtual void end() = 0;
    // Pays the extra coins, into the menu while it is up.
    virtual void pay() = 0;
    // The menu that makes the offer; empty while no menu is loaded.
    virtual Handle<Component> asker() const = 0;

    static MoreCoinsOffer* installed();
    static void install(MoreCoinsOffer* offer);
};

}  // namespace zuvy
