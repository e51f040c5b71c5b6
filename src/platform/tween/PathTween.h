#pragma once

#include <vector>

#include "platform/tween/Tween.h"

namespace zuvy {

// Along straight segments through world points at an even pace: progress
// is the share of the path's length covered.
class PathTween : public Tween {
public:
    // `points` holds at least two entries.
    PathTween(SceneObject& target, const Timing& timing, std::vector<Vec3> points, bool orientToPath);

    static float lengthOf(const std::vector<Vec3>& points);

protected:
    void apply(SceneObject& target, float progress) override;

private:
    std::vector<Vec3> points_;
    std::vector<float> reach_;  // path length up to each point
    bool orient_;
    float lastProgress_ = 0;
};

}  // namespace zuvy
