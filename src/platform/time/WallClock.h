#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/EngineSystem.h"

namespace zuvy {

class Clock;
class Engine;

// The calendar time of the device, for waits that run while the game is
// closed (a daily reward). Tests and scenarios pin it to a value.
class WallClock : public Service, public EngineSystem {
public:
    // `frames` is the clock whose frames followFrames() counts.
    explicit WallClock(const Clock* frames = nullptr) : frames_(frames) {}

    // Seconds since 1970-01-01 UTC.
    std::int64_t nowUnixSeconds() const;

    // Reads give `unixSeconds` (moved on by advance()) until unpinned.
    void pin(std::int64_t unixSeconds) {
        pinned_ = unixSeconds;
        following_ = false;
    }
    void unpin() {
        pinned_.reset();
        following_ = false;
    }
    bool pinned() const { return pinned_.has_value(); }
    void advance(std::int64_t seconds) {
        if (!pinned_) return;
        *pinned_ += seconds;
        start_ += seconds;
    }
    // Scenario runs and recorded sessions: the calendar starts at
    // `unixSeconds` and moves on by each frame's unscaled length, so a
    // replay meets the same dates however fast it runs.
    void followFrames(std::int64_t unixSeconds);

    void frame() override;

private:
    const Clock* frames_;
    std::optional<std::int64_t> pinned_;
    bool following_ = false;
    std::int64_t start_ = 0;
    double elapsed_ = 0;
};

template <>
struct DefaultService<WallClock> {
    static std::unique_ptr<WallClock> create(Engine& engine);
};

}  // namespace zuvy
