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

    // What the game's times can hold: 1970 to 2200. A device clock set
    // outside reads as the nearest of the two; past 2262 a time in
    // nanoseconds would overflow, and a reminder 24 h on with it.
    static constexpr std::int64_t kEarliestUnixSeconds = 0;
    static constexpr std::int64_t kLatestUnixSeconds = 7'258'118'400;  // 2200-01-01

    // Seconds since 1970-01-01 UTC, within the two above.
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
    void advance(std::int64_t seconds);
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
