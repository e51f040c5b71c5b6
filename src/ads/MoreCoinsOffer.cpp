/*
 * Keeps one program-wide pointer to the offer without owning it; it stays null until install sets
 * it.
 */
#include "ads/MoreCoinsOffer.h"

namespace zuvy {

namespace {
MoreCoinsOffer*& slot() {
    static MoreCoinsOffer* offer = nullptr;
    return offer;
}
}  // namespace

MoreCoinsOffer* MoreCoinsOffer::installed() { return slot(); }

void MoreCoinsOffer::install(MoreCoinsOffer* offer) { slot() = offer; }

}  // namespace zuvy
