/*
 * Holds the player's text size within its range and builds the default preferences service.
 */
#include "platform/ui/UiPreferences.h"

#include <algorithm>
#include <cmath>

namespace zuvy {

void UiPreferences::setTextScale(float scale) {
    // NaN fails every comparison, so std::clamp would pass it through.
    if (std::isnan(scale)) return;
    textScale_ = std::clamp(scale, kSmallestTextScale, kLargestTextScale);
}

std::unique_ptr<UiPreferences> DefaultService<UiPreferences>::create(Engine&) {
    return std::make_unique<UiPreferences>();
}

}  // namespace zuvy
