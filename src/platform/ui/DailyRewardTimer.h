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
//
// The device clock is the player's to change, so the widget keeps the
// latest time it has seen. A clock set back moves the period's start back
// by as much: the time already waited counts, the wait left never grows
// past the period and never reads negative. A clock set forward simply
// counts, so a gift once ready stays ready.
class DailyRewardTimer : public Component {
public:
    static constexpr const char* kFirstTimeKey = "ft";
    // Unix seconds at which the current waiting period began.
    static constexpr const char* kStartKey = "DailyRewardStart";
    // The latest Unix seconds the widget has seen on the device clock.
    static constexpr const char* kSeenKey = "DailyRewardSeen";

    int waitSeconds = 24 * 60 * 60;
    Handle<Text> timerText;             // shows displayText()
    Handle<SceneObject> waitingObject;  // shown while waiting (optional)
    Handle<SceneObject> readyObject;    // shown once the wait is over (optional)
    std::string readyText = "Ready!";

    // Whole seconds left, from 0 to the waiting time.
    std::int64_t secondsLeft() const;
    bool isReady() const { return secondsLeft() == 0; }
    // "HH:MM:SS" left, or readyText.
    std::string displayText() const;

    void onFirstFrame() override;
    void onFrame() override;
    void onDisable() override;
    void onFocusChanged(bool focused) override;

private:
    // Reads the clock, folding a move backwards into the period's start.
    void observeClock();
    void saveSeen();
    void refresh();
    std::int64_t period() const;

    std::int64_t start_ = 0;
    std::int64_t seen_ = 0;
    std::int64_t savedSeen_ = 0;
    bool started_ = false;
    std::string shown_;
    int shownState_ = -1;  // -1 nothing yet, 0 waiting, 1 ready
};

}  // namespace zuvy
