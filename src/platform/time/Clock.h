#pragma once

#include <cstdint>

namespace zuvy {

// Frame and game time. Game time runs at the time scale; a scale of 0 holds
// everything timed on it (delayed calls, sequences, delayed destruction).
class Clock {
public:
    static constexpr float kFixedStep = 0.02f;
    // More fixed steps than this in one frame are dropped, so that a long
    // stall does not snowball into ever longer frames.
    static constexpr int kMaxFixedStepsPerFrame = 8;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Scaled time since start, and the scaled length of this frame (the fixed
    // step while fixed-step callbacks run).
    double time() const { return time_; }
    float deltaTime() const { return inFixedStep_ ? kFixedStep * (timeScale_ > 0 ? 1.0f : 0.0f) : deltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    float fixedDeltaTime() const { return kFixedStep; }
    std::int64_t frameCount() const { return frameCount_; }

    // Called by the engine: starts a frame of `unscaledDelta` seconds and
    // returns how many fixed steps it holds.
    int beginFrame(float unscaledDelta);
    void setInFixedStep(bool inFixedStep) { inFixedStep_ = inFixedStep; }

private:
    float timeScale_ = 1.0f;
    double time_ = 0;
    double unscaledTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDelta_ = 0;
    double fixedAccumulator_ = 0;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace zuvy
