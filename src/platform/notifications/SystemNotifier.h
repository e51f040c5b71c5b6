#pragma once

#include <string>

namespace zuvy {

// Where delivered reminders go besides the in-game toast: the desktop's
// notification daemon, the browser's notifications.
class SystemNotifier {
public:
    virtual ~SystemNotifier() = default;
    // False when the system would not take it.
    virtual bool send(const std::string& title, const std::string& text) = 0;
    // Called every frame: a chance to tidy up what earlier sends left.
    virtual void reap() {}
};

}  // namespace zuvy
