#pragma once

#include <string>

namespace zuvy {

// The countdown as the challenge HUD shows it: whole seconds (truncated
// toward zero) as minutes, a colon and two-digit seconds. Below zero both
// parts carry their own sign, so -1.2 s reads "0:-01" and -61.5 s "-1:-01".
std::string countdownText(float secondsLeft);

}  // namespace zuvy
