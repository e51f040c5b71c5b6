#pragma once

namespace zuvy {

// Whether a walking kid carries a balloon that bursts when the girl runs
// into it, or is only scared.
enum class KidType { WithBaloon = 0, WithoutBaloon = 1 };

}  // namespace zuvy
