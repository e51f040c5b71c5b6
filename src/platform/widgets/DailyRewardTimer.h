#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace zuvy {

// The menu's daily-reward countdown. It waits `waitSeconds` of calendar time
// from the start of a waiting period, kept in the profile so that the wait
// runs while the game is closed. The profile key "ft" at 0 (a challenge was
// won, or first run) makes the widget begin a fresh period at its next
// start; it then writes "ft" as 1.
class DailyRewardTimer : public Component {
public:
    static constexpr const char* kFirstTimeKey = "ft";
    // Unix seconds at which the current waiting period began.
    static constexpr const char* kStartKey = "DailyRewardStart";

    int waitSeconds = 24 * 60 * 60;
    Handle<Text> timerText;              // shows displayText()
    Handle<SceneObject> waitingObject;   // shown while waiting (optional)
    Handle<SceneObject> readyObject;     // shown once the wait is over (optional)
    std::string readyText = "Ready!";

    // Whole seconds left; never more than the waiting time, even with the
    // device clock set back.
    std::int64_t secondsLeft() const;
    bool isReady() const { return secondsLeft() == 0; }
    // "HH:MM:SS" left, or readyText.
    std::string displayText() const;

    void onFirstFrame() override;
    void onFrame() override;

private:
    void refresh();

    std::int64_t start_ = 0;
    bool started_ = false;
    std::string shown_;
    int shownState_ = -1;  // -1 nothing yet, 0 waiting, 1 ready
};

}  // namespace zuvy
