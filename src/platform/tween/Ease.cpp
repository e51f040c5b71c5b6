#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace zuvy {

float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::ElasticOut: {
            // The closed form leaves a residue of 2^-10 at t = 1; the ends are
            // pinned so a finished tween lands exactly on its target.
            if (t <= 0 || t >= 1) return t;
            constexpr float kPeriod = 2.0f * 3.14159265358979f / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kPeriod) + 1.0f;
        }
        case Ease::BackOut: {
            constexpr float kOvershoot = 1.70158f;
            const float u = t - 1.0f;
            return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
        }
    }
    return t;
}

std::optional<Ease> easeNamed(std::string_view name) {
    if (name == "linear") return Ease::Linear;
    if (name == "elasticOut") return Ease::ElasticOut;
    if (name == "backOut") return Ease::BackOut;
    return std::nullopt;
}

}  // namespace zuvy
