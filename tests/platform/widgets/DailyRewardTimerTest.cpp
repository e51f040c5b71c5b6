/*
 * Checks a 24-hour countdown that keeps its start time and a first-time flag in the store. The
 * wall clock is pinned and then moved by hand, and the label, the claim object and the stored keys
 * are looked at after a frame has run, because that is when the timer brings them up to date.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/time/WallClock.h"
#include "platform/ui/Text.h"
#include "platform/widgets/DailyRewardTimer.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

constexpr std::int64_t kNow = 1'700'000'000;
constexpr int kHour = 3600;

class DailyRewardTimerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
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
        std::optional<int> ft;
        std::optional<std::int64_t> start;  // seconds before now
        std::int64_t expectedStart;
        std::string text;
    };
    // With no flag, or a flag of 0, the wait starts now, even over a start 30 hours old. With 1, a
    // stored start stands: 10 hours gone leaves 14:00:00. A start 5 hours ahead is kept too, but
    // the text stops at 24:00:00 instead of showing 29 hours.
    const Case cases[] = {
        {"first run", std::nullopt, std::nullopt, kNow, "24:00:00"},
        {"challenge won", 0, 30 * kHour, kNow, "24:00:00"},
        {"waiting", 1, 10 * kHour, kNow - 10 * kHour, "14:00:00"},
        {"wait over", 1, 25 * kHour, kNow - 25 * kHour, "Ready!"},
        {"clock set back", 1, -5 * kHour, kNow + 5 * kHour, "24:00:00"},
        {"start lost", 1, std::nullopt, kNow, "24:00:00"},
    };
    for (const Case& c : cases) {
        store().remove(DailyRewardTimer::kFirstTimeKey);
        store().remove(DailyRewardTimer::kStartKey);
        if (c.ft) store().setInt(DailyRewardTimer::kFirstTimeKey, *c.ft);
        // The largest value here, kNow + 5 hours = 1,700,018,000, still fits a 32-bit int.
        if (c.start) store().setInt(DailyRewardTimer::kStartKey, static_cast<int>(kNow - *c.start));
        DailyRewardTimer& t = timer();
        frames(1);
        EXPECT_EQ(store().getInt(DailyRewardTimer::kFirstTimeKey), 1) << c.what;
        EXPECT_EQ(store().getInt(DailyRewardTimer::kStartKey), c.expectedStart) << c.what;
        EXPECT_EQ(t.timerText->text, c.text) << c.what;
        EXPECT_EQ(t.readyObject->activeSelf(), c.text == "Ready!") << c.what;
        engine().scenes().destroyObject(&t.gameObject());
        frames(1);
    }
}

TEST_F(DailyRewardTimerTest, CountsDownOnTheWallClockAndTurnsReady) {
    DailyRewardTimer& t = timer();
    frames(1);
    // This is 86,398 of the 86,400 seconds. The frame before it records the start, so the clock
    // must not move earlier.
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

}  // namespace
}  // namespace zuvy::test
