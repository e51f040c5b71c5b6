/*
 * Counts down a wait from a start time stored in the profile and shows the result on a label and
 * two objects. The first frame either begins a new period or picks up the stored one; after that
 * each frame works the time left out again from the wall clock, so no running counter can drift.
 * The label and objects are touched only when what they show changes.
 */
#include "platform/widgets/DailyRewardTimer.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/store/Store.h"
#include "platform/time/WallClock.h"

namespace zuvy {

namespace {
std::int64_t now() { return Engine::current().service<WallClock>().nowUnixSeconds(); }
}  // namespace

void DailyRewardTimer::onFirstFrame() {
    Store& store = Engine::current().store();
    // A missing flag reads as 0, so a new profile takes this branch; a flag without a stored start
    // does too.
    if (store.getInt(kFirstTimeKey, 0) == 0 || !store.has(kStartKey)) {
        start_ = now();
        // The profile keeps integers; the start fits one until 2038.
        store.setInt(kStartKey, static_cast<int>(start_));
        store.setInt(kFirstTimeKey, 1);
    } else {
        start_ = store.getInt(kStartKey);
    }
    started_ = true;
    refresh();
}

void DailyRewardTimer::onFrame() {
    if (started_) refresh();
}

std::int64_t DailyRewardTimer::secondsLeft() const {
    // Until the first frame start_ is 0, and the sum below would come out as already over.
    if (!started_) return waitSeconds;
    const std::int64_t wait = std::max(0, waitSeconds);
    // With a wait of 86400 and the clock set back an hour right after the start, the sum is 90000
    // and is held at 86400.
    return std::clamp<std::int64_t>(start_ + wait - now(), 0, wait);
}

std::string DailyRewardTimer::displayText() const {
    const std::int64_t left = secondsLeft();
    if (left == 0) return readyText;
    char text[32];
    // Hours are not wrapped at a day: 3661 seconds give 01:01:01 and 360000 give 100:00:00.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                  static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
    return text;
}

void DailyRewardTimer::refresh() {
    const std::string text = displayText();
    if (text != shown_) {
        shown_ = text;
        if (Text* label = timerText.get()) label->text = text;
    }
    const int state = isReady() ? 1 : 0;
    // shownState_ starts at -1, which matches neither state, so the first refresh sets both
    // objects whatever the scene had them at.
    if (state != shownState_) {
        shownState_ = state;
        if (SceneObject* o = waitingObject.get()) o->setActive(state == 0);
        if (SceneObject* o = readyObject.get()) o->setActive(state == 1);
    }
}

ZUVY_REGISTER(DailyRewardTimer) {
    cls.base<Component>()
        .field("waitSeconds", &DailyRewardTimer::waitSeconds)
        .field("timerText", &DailyRewardTimer::timerText)
        .field("waitingObject", &DailyRewardTimer::waitingObject)
        .field("readyObject", &DailyRewardTimer::readyObject)
        .field("readyText", &DailyRewardTimer::readyText);
}

}  // namespace zuvy
