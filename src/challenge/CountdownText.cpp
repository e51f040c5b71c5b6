/*
 * Formats a countdown for display, holding it within the int range before the cast so that huge
 * values stay defined.
 */
#include "challenge/CountdownText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace zuvy {

std::string countdownText(float secondsLeft) {
    // A countdown left running for ever must still print something sane.
    const double clamped = std::isnan(secondsLeft) ? 0.0
                                                   : std::clamp<double>(secondsLeft, std::numeric_limits<int>::min(),
                                                                        std::numeric_limits<int>::max());
    const long long t = static_cast<long long>(std::trunc(clamped));
    const long long minutes = t / 60;
    // The remainder keeps the sign of t, so the minus is printed apart from the padded digits;
    // 125.9 becomes 125, then "2:05".
    const long long seconds = t % 60;
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%s%02lld", minutes, seconds < 0 ? "-" : "", std::llabs(seconds));
    return text;
}

}  // namespace zuvy
