#include "platform/ui/DailyRewardTimer.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/WallClock.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/store/Store.h"

namespace zuvy {

namespace {

// How far the seen time may run ahead of the stored one before it is
// written again: a crash loses at most this much of the record.
constexpr std::int64_t kSeenSaveInterval = 60;

std::int64_t now() { return Engine::current().service<WallClock>().nowUnixSeconds(); }

// The profile holds 32-bit integers; a time is kept as a low part in
// 0..2^31-1 under the key and a high part under key + "High". Times before
// 2038 keep the high part absent, as profiles written before it was there.
constexpr std::int64_t kLowRange = std::int64_t{1} << 31;

std::string highKey(std::string_view key) { return std::string(key) + "High"; }

std::int64_t readTime(const Store& store, std::string_view key) {
    const std::int64_t low = store.getInt(key, 0);
    const std::int64_t high = store.getInt(highKey(key), 0);
    return high * kLowRange + low;
}

void writeTime(Store& store, std::string_view key, std::int64_t value) {
    // Floor division, so that the low part is never negative.
    std::int64_t high = value / kLowRange;
    if (value % kLowRange < 0) --high;
    const std::int64_t low = value - high * kLowRange;
    store.setInt(key, static_cast<int>(low));
    if (high == 0) {
        store.remove(highKey(key));
    } else {
        store.setInt(highKey(key), static_cast<int>(std::clamp<std::int64_t>(high, std::numeric_limits<int>::min(),
                                                                             std::numeric_limits<int>::max())));
    }
}

}  // namespace

std::int64_t DailyRewardTimer::period() const { return std::max(0, waitSeconds); }

void DailyRewardTimer::onFirstFrame() {
    Store& store = engine().store();
    const std::int64_t clock = now();
    if (store.getInt(kFirstTimeKey, 0) == 0 || !store.has(kStartKey)) {
        start_ = clock;
        seen_ = clock;
        writeTime(store, kStartKey, start_);
        writeTime(store, kSeenKey, seen_);
        store.setInt(kFirstTimeKey, 1);
    } else {
        start_ = readTime(store, kStartKey);
        // A profile from before the seen time was kept starts from now.
        seen_ = store.has(kSeenKey) ? readTime(store, kSeenKey) : clock;
        // A start after the latest time seen can only come from a clock
        // that was set back before; the period then begins at most now.
        if (start_ > seen_) {
            start_ = std::min(seen_, clock);
            writeTime(store, kStartKey, start_);
        }
    }
    savedSeen_ = seen_;
    started_ = true;
    observeClock();
    refresh();
}

void DailyRewardTimer::onFrame() {
    if (!started_) return;
    observeClock();
    refresh();
}

void DailyRewardTimer::onDisable() {
    if (started_) saveSeen();
}

void DailyRewardTimer::onFocusChanged(bool focused) {
    // The game may be closed for good while it is in the background.
    if (started_ && !focused) saveSeen();
}

void DailyRewardTimer::observeClock() {
    const std::int64_t clock = now();
    if (clock < seen_) {
        start_ -= seen_ - clock;
        seen_ = clock;
        Store& store = engine().store();
        writeTime(store, kStartKey, start_);
        saveSeen();
        return;
    }
    seen_ = clock;
    if (seen_ - savedSeen_ >= kSeenSaveInterval) saveSeen();
}

void DailyRewardTimer::saveSeen() {
    writeTime(engine().store(), kSeenKey, seen_);
    savedSeen_ = seen_;
}

std::int64_t DailyRewardTimer::secondsLeft() const {
    if (!started_) return period();
    // Measured against the latest time seen, which observeClock keeps at or
    // after the start: the wait left lies between 0 and the period.
    return std::clamp<std::int64_t>(start_ + period() - seen_, 0, period());
}

std::string DailyRewardTimer::displayText() const {
    const std::int64_t left = secondsLeft();
    if (left == 0) return readyText;
    char text[32];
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
