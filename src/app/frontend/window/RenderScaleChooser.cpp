#include "app/frontend/window/RenderScaleChooser.h"

#include <algorithm>
#include <cmath>

namespace zuvy::frontend {

namespace {

// Over this share of the budget at the 95th percentile, frames are late
// often enough to see; a scale up is taken only when the frames it would
// make (the world's pixels grow with the square of the scale) stay under
// the lower share, so it does not step straight back down.
constexpr double kTooSlow = 0.9;
// Intervals a quarter over the period at the 95th percentile: one frame in
// twenty or more misses its picture.
constexpr double kIntervalTooSlow = 1.25;
constexpr double kRoomy = 0.6;
// Windows in a row with room to spare before a scale up.
constexpr int kRoomyWindowsToGrow = 2;
// A frame this many budgets long is a one-off (a scene loading, the window
// being moved), not what drawing costs.
constexpr double kOneOff = 5;

}  // namespace

void RenderScaleChooser::startAt(float scale) {
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < kScales.size(); ++i)
        if (std::abs(kScales[i] - scale) < std::abs(kScales[nearest] - scale)) nearest = i;
    step_ = nearest;
    times_.clear();
    roomyWindows_ = 0;
}

void RenderScaleChooser::frame(double millis) {
    if (millis > budget_ * kOneOff) return;
    times_.push_back(millis);
    if (times_.size() < static_cast<std::size_t>(kWindow)) return;
    std::sort(times_.begin(), times_.end());
    const double p95 = times_[times_.size() * 95 / 100];
    times_.clear();
    if (p95 > budget_ * (measure_ == Measure::Interval ? kIntervalTooSlow : kTooSlow)) {
        roomyWindows_ = 0;
        if (step_ + 1 < kScales.size()) ++step_;
        return;
    }
    if (step_ == 0 || measure_ == Measure::Interval) return;
    const double grow = kScales[step_ - 1] / kScales[step_];
    if (p95 * grow * grow < budget_ * kRoomy) {
        if (++roomyWindows_ >= kRoomyWindowsToGrow) {
            roomyWindows_ = 0;
            --step_;
        }
    } else {
        roomyWindows_ = 0;
    }
}

}  // namespace zuvy::frontend
