#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/EngineSystem.h"

namespace zuvy {

class Engine;

// The calendar time of the device, for waits that run while the game is
// closed (a daily reward). Tests and scenarios pin it to a value.
class WallClock : public Service {
public:
    // Seconds since 1970-01-01 UTC.
    std::int64_t nowUnixSeconds() const;

    // Reads give `unixSeconds` (moved on by advance()) until unpinned.
    void pin(std::int64_t unixSeconds) { pinned_ = unixSeconds; }
    void unpin() { pinned_.reset(); }
    bool pinned() const { return pinned_.has_value(); }
    void advance(std::int64_t seconds) {
        if (pinned_) *pinned_ += seconds;
    }

private:
    std::optional<std::int64_t> pinned_;
};

template <>
struct DefaultService<WallClock> {
    static std::unique_ptr<WallClock> create(Engine& engine);
};

}  // namespace zuvy
