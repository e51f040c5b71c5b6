#include "platform/tween/PathTween.h"

#include <algorithm>

namespace zuvy {

PathTween::PathTween(SceneObject& target, const Timing& timing, std::vector<Vec3> points, bool orientToPath)
    : Tween(target, timing), points_(std::move(points)), orient_(orientToPath) {
    reach_.reserve(points_.size());
    float total = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) total += distance(points_[i - 1], points_[i]);
        reach_.push_back(total);
    }
}

float PathTween::lengthOf(const std::vector<Vec3>& points) {
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) total += distance(points[i - 1], points[i]);
    return total;
}

void PathTween::apply(SceneObject& target, float progress) {
    const float along = std::clamp(progress, 0.0f, 1.0f) * reach_.back();
    // The segment that holds `along`; zero-length segments are stepped over.
    std::size_t seg = 1;
    while (seg + 1 < points_.size() && reach_[seg] < along) ++seg;
    const float segLength = reach_[seg] - reach_[seg - 1];
    const float t = segLength > 0 ? (along - reach_[seg - 1]) / segLength : 1.0f;
    target.transform().setPosition(points_[seg - 1] + (points_[seg] - points_[seg - 1]) * t);

    if (orient_) {
        // Running back along a ping-pong path faces back; a loop's jump to
        // the start is not a turn.
        const bool backwards = timing().loop == LoopType::PingPong && progress < lastProgress_;
        const Vec3 dir = (points_[seg] - points_[seg - 1]) * (backwards ? -1.0f : 1.0f);
        if (glm::length(dir) > 1e-6f) target.transform().setRotation(lookRotation(dir));
    }
    lastProgress_ = progress;
}

}  // namespace zuvy
