#pragma once

#include <string>

namespace zuvy {

// The system's importance levels; 1 is unused by the system.
enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

// A channel groups notifications; its name and description are what the
// system's notification settings show the player.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;

    bool operator==(const NotificationChannel&) const = default;
};

}  // namespace zuvy
