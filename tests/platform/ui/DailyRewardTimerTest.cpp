/*
 * Checks a 24-hour reward countdown that runs on the wall clock and keeps its state in the store,
 * so it goes on when the widget is destroyed and made again. The stored state is a first-time
 * flag, the start of the wait and the latest time seen. On its frames the widget compares these
 * with the clock and updates the label and the claim object. Tests pin the clock, move it by hand
 * and then run a frame, since the widget takes in a change only when a frame runs.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/engine/WallClock.h"
#include "platform/store/Store.h"
#include "platform/ui/DailyRewardTimer.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

// Seconds since 1970. It still fits a 32-bit int, which the setInt() casts below rely on.
constexpr std::int64_t kNow = 1'700'000'000;
constexpr int kHour = 3600;

class DailyRewardTimerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Pinned, the clock stands still between advance() calls, so the label texts can be
        // compared to the second.
        engine().service<WallClock>().pin(kNow);
    }
    DailyRewardTimer& timer() {
        SceneObject& o = scene().createObject("DailyReward");
        auto& t = o.addComponent<DailyRewardTimer>();
        t.timerText = &scene().createObject("Label").addComponent<Text>();
        t.readyObject = &scene().createObject("Claim");
        return t;
    }
    Store& store() { return engine().store(); }
};

TEST_F(DailyRewardTimerTest, FirstTimeFlagStartsAFreshWaitAndIsThenSet) {
    struct Case {
        const char* what;
        // No value means the key is absent from the store, which is not the same as a flag of 0.
        std::optional<int> ft;
        std::optional<std::int64_t> start;  // seconds before now
        std::int64_t expectedStart;
        std::string text;
    };
    // A flag of 0 or none starts a new wait whatever start is stored: the 30 hours in "challenge
    // won" would otherwise read as ready. With the flag at 1 the stored start counts, so 10 hours
    // gone leave 14:00:00 and 25 hours are past the period.
    const Case cases[] = {
        {"first run", std::nullopt, std::nullopt, kNow, "24:00:00"},
        {"challenge won", 0, 30 * kHour, kNow, "24:00:00"},
        {"waiting", 1, 10 * kHour, kNow - 10 * kHour, "14:00:00"},
        {"wait over", 1, 25 * kHour, kNow - 25 * kHour, "Ready!"},
        // A start after now: the clock was set back before the widget kept
        // the time it had seen; the period begins now, not five hours on.
        {"clock set back", 1, -5 * kHour, kNow, "24:00:00"},
        {"start lost", 1, std::nullopt, kNow, "24:00:00"},
    };
    for (const Case& c : cases) {
        // The store outlives each case, and the widget writes to it, so the three keys are cleared
        // before the next case is set up.
        store().remove(DailyRewardTimer::kFirstTimeKey);
        store().remove(DailyRewardTimer::kStartKey);
        store().remove(DailyRewardTimer::kSeenKey);
        if (c.ft) store().setInt(DailyRewardTimer::kFirstTimeKey, *c.ft);
        if (c.start) store().setInt(DailyRewardTimer::kStartKey, static_cast<int>(kNow - *c.start));
        DailyRewardTimer& t = timer();
        frames(1);
        EXPECT_EQ(store().getInt(DailyRewardTimer::kFirstTimeKey), 1) << c.what;
        EXPECT_EQ(store().getInt(DailyRewardTimer::kStartKey), c.expectedStart) << c.what;
        EXPECT_EQ(t.timerText->text, c.text) << c.what;
        EXPECT_EQ(t.readyObject->activeSelf(), c.text == "Ready!") << c.what;
        engine().scenes().destroyObject(&t.gameObject());
        // Lets the frame with the destroyed widget pass before the next case resets the store.
        frames(1);
    }
}

TEST_F(DailyRewardTimerTest, CountsDownOnTheWallClockAndTurnsReady) {
    DailyRewardTimer& t = timer();
    frames(1);
    // Two seconds short of 24 hours. Adding exactly those two must turn it ready, so the end of
    // the period is inclusive.
    engine().service<WallClock>().advance(23 * kHour + 59 * 60 + 58);
    frames(1);
    EXPECT_EQ(t.timerText->text, "00:00:02");
    EXPECT_FALSE(t.isReady());
    engine().service<WallClock>().advance(2);
    frames(1);
    EXPECT_TRUE(t.isReady());
    EXPECT_EQ(t.timerText->text, "Ready!");
    EXPECT_TRUE(t.readyObject->activeSelf());
}

TEST_F(DailyRewardTimerTest, TheDeviceClockMovedBackOrForthIsFair) {
    // From a period 10 h old (14 h left), the clock is moved, and then it
    // runs on for an hour.
    struct Case {
        const char* what;
        std::int64_t move;
        const char* afterMove;
        const char* anHourLater;
    };
    // A clock moved back neither adds to the wait nor takes away from it: the 10 hours already
    // waited stay, with 14 to go, and the next hour counts as usual. Moving it forward counts as
    // waiting, so 2 hours on leaves 12, and 30 hours on passes the end.
    const Case cases[] = {
        {"back 5 h: the time waited still counts", -5 * kHour, "14:00:00", "13:00:00"},
        {"back 3 days, before the start: no longer than the period", -72 * kHour, "14:00:00", "13:00:00"},
        {"forward 2 h: counts", 2 * kHour, "12:00:00", "11:00:00"},
        {"forward 30 h: ready", 30 * kHour, "Ready!", "Ready!"},
    };
    for (const Case& c : cases) {
        WallClock& clock = engine().service<WallClock>();
        // The case before left the clock moved, so it has to be pinned again before the stored
        // times are worked out from kNow.
        clock.pin(kNow);
        store().setInt(DailyRewardTimer::kFirstTimeKey, 1);
        store().setInt(DailyRewardTimer::kStartKey, static_cast<int>(kNow - 10 * kHour));
        // The time last seen is what a jump backwards is measured against. The first frame showing
        // 14:00:00 confirms the starting state before the clock is moved.
        store().setInt(DailyRewardTimer::kSeenKey, static_cast<int>(kNow));
        DailyRewardTimer& t = timer();
        frames(1);
        EXPECT_EQ(t.timerText->text, "14:00:00") << c.what;
        clock.advance(c.move);
        frames(1);
        EXPECT_EQ(t.timerText->text, c.afterMove) << c.what;
        clock.advance(kHour);
        frames(1);
        EXPECT_EQ(t.timerText->text, c.anHourLater) << c.what;
        engine().scenes().destroyObject(&t.gameObject());
        frames(1);
    }
}

TEST_F(DailyRewardTimerTest, AGiftOnceReadyStaysReadyWhenTheClockGoesBack) {
    DailyRewardTimer& t = timer();
    frames(1);
    WallClock& clock = engine().service<WallClock>();
    clock.advance(40 * kHour);
    frames(1);
    ASSERT_TRUE(t.isReady());
    // Back to the moment the wait began. Worked out from the clock alone, this would show a full
    // 24 hours again.
    clock.advance(-40 * kHour);
    frames(1);
    EXPECT_TRUE(t.isReady());
    EXPECT_EQ(t.timerText->text, "Ready!");
}

TEST_F(DailyRewardTimerTest, TheWaitSurvivesARestartAndAClockSetBackWhileClosed) {
    WallClock& clock = engine().service<WallClock>();
    DailyRewardTimer* t = &timer();
    frames(1);
    clock.advance(2 * kHour);
    // This frame is where the widget takes in the two hours; they have to be known before it is
    // destroyed.
    frames(1);
    // The menu goes (a level starts, or the game is closed).
    engine().scenes().destroyObject(&t->gameObject());
    frames(1);
    // Now four hours before the wait began. The new widget has only the store to go by, and still
    // counts the two hours waited: 24 - 2 = 22.
    clock.advance(-6 * kHour);
    t = &timer();
    frames(1);
    EXPECT_EQ(t->timerText->text, "22:00:00");
    EXPECT_EQ(store().getInt(DailyRewardTimer::kFirstTimeKey), 1);
}

TEST_F(DailyRewardTimerTest, TimesPast2038AreKeptWhole) {
    // Above the largest 32-bit value, 2,147,483,647, so a start cut to an int would not survive
    // the reload below. The widget writes it itself here, and the second one reads 3 hours gone,
    // 21 left.
    constexpr std::int64_t k2040 = 2'208'988'800;  // 2040-01-01 UTC, past the 32-bit range
    WallClock& clock = engine().service<WallClock>();
    clock.pin(k2040);
    DailyRewardTimer* t = &timer();
    frames(1);
    clock.advance(3 * kHour);
    engine().scenes().destroyObject(&t->gameObject());
    frames(1);
    t = &timer();
    frames(1);
    EXPECT_EQ(t->timerText->text, "21:00:00");
}

}  // namespace
}  // namespace zuvy::test
