#pragma once

#include <array>
#include <vector>

namespace zuvy::frontend {

// Picks the render scale when the player has not: from how long the
// window's frames take to make, the world is drawn at fewer pixels while
// they take longer than a frame has (a frame late is a picture missed), and
// at more again once the frames would still fit with room to spare. It
// steps one scale at a time, each step judged on a second's frames, so a
// single slow frame (a scene loading) moves nothing.
class RenderScaleChooser {
public:
    // The scales it steps through, largest first.
    static constexpr std::array<float, 4> kScales = {1.0f, 0.85f, 0.7f, 0.5f};
    // Frames judged together.
    static constexpr int kWindow = 60;

    // What frame() is given: the frame's own work (the desktop, where the
    // loop waits out the rest of the period itself), or the time from one
    // frame to the next (the browser, whose page draws the picture after
    // the frame's work, and where a late picture shows only as a longer
    // interval). Intervals say when frames are missed but not how much
    // room there is: on them the scale only steps down.
    enum class Measure { Work, Interval };
    void setMeasure(Measure measure) { measure_ = measure; }
    // The time a frame has, in milliseconds (the display's period).
    void setBudget(double millis) { budget_ = millis > 0 ? millis : budget_; }
    double budget() const { return budget_; }
    // One frame's work in milliseconds, at the scale scale() gave.
    void frame(double millis);
    float scale() const { return kScales[step_]; }
    // Starts at the scale nearest `scale` (the one chosen in an earlier run).
    void startAt(float scale);

private:
    Measure measure_ = Measure::Work;
    double budget_ = 1000.0 / 60.0;
    std::size_t step_ = 0;
    int roomyWindows_ = 0;
    std::vector<double> times_;
};

}  // namespace zuvy::frontend
