#pragma once

#include <chrono>
#include <string>

namespace zuvy {

// What the game asks to be notified of. Empty icons mean the service's own.
struct NotificationRequest {
    std::string title;
    std::string text;
    std::chrono::milliseconds delay{0};  // from now
    std::string smallIcon;
    std::string largeIcon;
    std::string data;  // handed back to the app when it is opened from the notification
};

}  // namespace zuvy
