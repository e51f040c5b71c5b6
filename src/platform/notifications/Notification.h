#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace zuvy {

// A scheduled notification as the schedule keeps it.
struct Notification {
    using Time = std::chrono::system_clock::time_point;

    std::int64_t id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string data;
    Time scheduledAt;
    Time fireAt;
    std::optional<Time> deliveredAt;  // set once it has been shown

    bool delivered() const { return deliveredAt.has_value(); }
    // The delay it was scheduled with.
    double delaySeconds() const { return std::chrono::duration<double>(fireAt - scheduledAt).count(); }
};

}  // namespace zuvy
