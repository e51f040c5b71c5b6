#include "platform/random/Random.h"

#include <algorithm>
#include <cmath>

namespace zuvy {

float Random::range(float min, float max) {
    if (max < min) std::swap(min, max);
    // The distribution's own upper bound is open; drawing 53 bits and scaling
    // by their largest value closes it, so max itself can come up.
    constexpr double kTop = static_cast<double>((std::uint64_t{1} << 53) - 1);
    const double unit = static_cast<double>(engine_() >> 11) / kTop;
    const auto value = static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * unit);
    // Rounding to float must not step outside the bounds.
    return std::clamp(value, min, max);
}

Vec3 Random::insideUnitSphere() {
    // Rejection from the enclosing cube: even over the ball, no trigonometry,
    // and on average fewer than two tries.
    for (;;) {
        const Vec3 p(range(-1, 1), range(-1, 1), range(-1, 1));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

std::unique_ptr<Random> DefaultService<Random>::create(Engine&) { return std::make_unique<Random>(); }

}  // namespace zuvy
