/*
 * Checks how notifications are queued, kept in a profile, turned into toasts and cancelled. Time
 * moves only by hand: a test changes the clock, then runs frames or calls deliverDue(), and
 * whatever has fallen due passes from pending() to delivered(). The restart tests build one
 * GameRun after another over the same profile file, while the others work on the fixture's own
 * engine. The last two tests leave the service on the engine's WallClock instead of giving it a
 * clock of their own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/WallClock.h"
#include "platform/notifications/Notifications.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

using namespace std::chrono_literals;

// The two requests differ in delay, 24 h against 1 s, and in the spelling of the title, which is
// how the order tests tell them apart. Correcting either spelling would break those checks.
const NotificationRequest kReminder{"Zuvy Girl", "New challenge unlocked", 24h, "", "", "AppWasOpenFromNotification"};
const NotificationRequest kOnLeaving{"Zuvi Girl", "New Challenge Unlocked", 1s, "", "", "from notification"};

// The service over an in-memory profile, on a wall clock the test moves.
class NotificationsTest : public EngineTest {
protected:
    // The lambda captures the fixture, not a copy of the time, so a test only has to change `now`
    // for the service to see it.
    void SetUp() override {
        EngineTest::SetUp();
        notifications().setClock([this] { return now; });
    }
    Notifications& notifications() { return engine().service<Notifications>(); }

    // 480000 h is 20000 days after 1970. A fixed start keeps the results independent of the
    // machine's date.
    Notification::Time now = Notification::Time(std::chrono::hours(480000));  // some day in 2024
};

// An engine on a profile file, as a run of the game has it.
struct GameRun {
    // Captures the time by value, so the clock stands still for the whole run. A later run is made
    // by passing a later time.
    explicit GameRun(const std::filesystem::path& profile, Notification::Time now) : engine(config(profile)) {
        notifications().setClock([now] { return now; });
    }
    // Static because the constructor calls it in its initialiser list, before the engine member
    // exists.
    static EngineConfig config(const std::filesystem::path& profile) {
        EngineConfig c;
        c.assetsDir = sourceAssets();
        c.profilePath = profile;
        return c;
    }
    Notifications& notifications() { return engine.service<Notifications>(); }
    Engine engine;
};

TEST_F(NotificationsTest, PendingNotificationsSurviveAReopenedProfileAsScheduled) {
    const auto profile = tempDir() / "profile.db";
    // Quotes, a backslash, a percent sign and SQL text must all come back unchanged from the
    // profile.
    const NotificationRequest awkward{
        "Robert'); DROP TABLE notification;--", "50% \"off\" \\ today", 90min, "icon_small", "icon_large", "a=b&c='d'"};
    {
        // The inner scope destroys this engine before the second one opens the same profile.
        GameRun run(profile, now);
        run.notifications().initialize(false);
        run.notifications().schedule(kReminder);
        run.notifications().schedule(kReminder);  // two won challenges: two reminders
        run.notifications().schedule(awkward);
    }
    // One hour on, even the 90 minute notification is not yet due, so all three must still be
    // pending.
    GameRun again(profile, now + 1h);
    again.notifications().initialize(false);  // the ad controller's start-up keeps them
    const auto pending = again.notifications().pending();
    ASSERT_EQ(pending.size(), 3u);
    // pending() lists the soonest first: the request scheduled last, due after 90 min, comes
    // before the two due after 24 h.
    EXPECT_EQ(pending[0].title, awkward.title);
    EXPECT_EQ(pending[0].text, awkward.text);
    EXPECT_EQ(pending[0].smallIcon, "icon_small");
    EXPECT_EQ(pending[0].largeIcon, "icon_large");
    EXPECT_EQ(pending[0].data, awkward.data);
    EXPECT_DOUBLE_EQ(pending[0].delaySeconds(), 5400.0);
    for (int i : {1, 2}) {
        EXPECT_EQ(pending[i].title, "Zuvy Girl");
        EXPECT_EQ(pending[i].text, "New challenge unlocked");
        EXPECT_EQ(pending[i].data, "AppWasOpenFromNotification");
        EXPECT_EQ(pending[i].channelId, "channel_id");
        EXPECT_DOUBLE_EQ(pending[i].delaySeconds(), 86400.0);
        // The due time is stored as a moment, so it still counts from the first run's `now` and
        // not from the hour at which the profile was reopened.
        EXPECT_EQ(pending[i].fireAt, now + 24h);
    }
}

TEST_F(NotificationsTest, TheChannelIsCreatedOnceEvenAcrossRestarts) {
    const auto profile = tempDir() / "profile.db";
    {
        GameRun run(profile, now);
        EXPECT_FALSE(run.notifications().channel());
        run.notifications().initialize(false);
        run.notifications().initialize(true);
        // The second call cancels notifications but leaves the channel alone, so the count stays
        // at 1.
        EXPECT_EQ(run.notifications().channelsCreated(), 1);
        EXPECT_EQ(run.notifications().channel(),
                  (NotificationChannel{"channel_id", "Default Channel", "Generic notifications",
                                       NotificationImportance::High}));
    }
    GameRun again(profile, now);
    again.notifications().initialize(true);
    // The counter belongs to the run, not to the profile: the channel is found already stored, so
    // this run creates none.
    EXPECT_EQ(again.notifications().channelsCreated(), 0);
    EXPECT_EQ(again.notifications().channel()->importance, NotificationImportance::High);
}

TEST_F(NotificationsTest, InitialiseWithCancelRemovesScheduledAndShownAlike) {
    notifications().initialize(false);
    notifications().schedule(kOnLeaving);
    notifications().schedule(kReminder);
    // 2 s is past the 1 s delay and far short of 24 h, so the frame delivers one and leaves the
    // other pending.
    now += 2s;
    frames(1);
    ASSERT_EQ(notifications().delivered().size(), 1u);
    ASSERT_EQ(notifications().pendingCount(), 1u);

    notifications().initialize(false);
    EXPECT_EQ(notifications().pendingCount(), 1u) << "without cancelling nothing goes";
    notifications().initialize(true);
    EXPECT_EQ(notifications().pendingCount(), 0u);
    EXPECT_TRUE(notifications().delivered().empty());
    // Well past the reminder's 24 h, so one that was still stored would show now.
    now += 48h;
    frames(1);
    EXPECT_TRUE(notifications().delivered().empty()) << "a cancelled reminder never shows";
}

TEST_F(NotificationsTest, DueNotificationsBecomeToastsInTheOrderTheyFellDue) {
    notifications().initialize(false);
    // Scheduled in the reverse of the order in which they fall due.
    notifications().schedule(kReminder);
    notifications().schedule(kOnLeaving);
    frames(3);
    EXPECT_TRUE(notifications().delivered().empty());

    now += 999ms;
    frames(1);
    EXPECT_TRUE(notifications().delivered().empty()) << "not a moment early";
    // 999 ms + 1 ms is exactly the 1 s delay: a notification is due at its moment, not only after
    // it.
    now += 1ms;
    frames(1);
    auto toasts = notifications().delivered();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].title, "Zuvi Girl");
    EXPECT_TRUE(toasts[0].delivered());
    EXPECT_EQ(notifications().pendingCount(), 1u);

    notifications().dismiss(notifications().pending()[0].id);
    EXPECT_EQ(notifications().pendingCount(), 1u) << "only a toast can be dismissed";
    notifications().dismiss(toasts[0].id);
    EXPECT_TRUE(notifications().delivered().empty());
    now += 30h;  // the game was closed meanwhile: both kinds fall due at once
    notifications().schedule(kOnLeaving);
    now += 1s;
    // No frame has run since the jump, so the reminder is still waiting although it fell due about
    // six hours ago. It therefore comes before the one that falls due just now.
    EXPECT_EQ(notifications().deliverDue(), 2u);
    toasts = notifications().delivered();
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0].title, "Zuvy Girl");
    EXPECT_EQ(toasts[1].title, "Zuvi Girl");
    EXPECT_EQ(notifications().pendingCount(), 0u);
}

TEST_F(NotificationsTest, ADelayThatCannotBeScheduledIsRefusedAndNothingIsStored) {
    // One delay lies in the past, the other would overflow when added to the present time.
    for (const auto delay : {std::chrono::milliseconds(-1), std::chrono::milliseconds::max()}) {
        NotificationRequest request = kReminder;
        request.delay = delay;
        EXPECT_THROW(notifications().schedule(request), std::invalid_argument) << delay.count();
    }
    EXPECT_EQ(notifications().pendingCount(), 0u);
    NotificationRequest now0 = kReminder;
    now0.delay = 0ms;
    notifications().schedule(now0);
    EXPECT_EQ(notifications().deliverDue(), 1u) << "a zero delay is due at once";
}

// Sets no clock on the service, so that its times come from the engine's WallClock.
class NotificationsClockTest : public EngineTest {};

TEST_F(NotificationsClockTest, TheEnginesServiceFollowsThePinnedWallClock) {
    auto& clock = engine().service<WallClock>();
    clock.pin(1'700'000'000);
    auto& notifications = engine().service<Notifications>();
    notifications.schedule(kReminder);
    EXPECT_EQ(notifications.pending()[0].fireAt, Notification::Time(std::chrono::seconds(1'700'000'000)) + 24h);
    // 86399 s, one second short of the 24 h. The second advance completes them.
    clock.advance(24 * 3600 - 1);
    frames(1);
    EXPECT_EQ(notifications.pendingCount(), 1u);
    clock.advance(1);
    frames(1);
    EXPECT_EQ(notifications.delivered().size(), 1u);
}

// A device clock set past what the game's times hold (or before 1970) reads
// as the nearest time they do hold, every frame, and reminders stay in order.
TEST_F(NotificationsClockTest, ADeviceClockOutOfRangeReadsAsTheNearestTimeTheGameHolds) {
    struct Case {
        std::int64_t set;
        std::int64_t step;  // advance() saturates, never wraps
        std::int64_t read;
    };
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // In the second case kMax - 5 + 10 would wrap to a negative number and read as 0 instead of
    // the latest time. The fourth is its mirror image at the lower end.
    const Case cases[] = {
        {9'300'000'000, 0, WallClock::kLatestUnixSeconds},  // 2264, past the nanosecond clock's end
        {kMax - 5, 10, WallClock::kLatestUnixSeconds},
        {-1, 0, 0},
        {kMin + 5, -10, 0},
        {1'700'000'000, 10, 1'700'000'010},
    };
    auto& clock = engine().service<WallClock>();
    auto& notifications = engine().service<Notifications>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        // Clears the reminder of the case before, so that exactly one is pending in each.
        notifications.initialize(true);
        clock.pin(c.set);
        clock.advance(c.step);
        EXPECT_EQ(clock.nowUnixSeconds(), c.read);
        notifications.schedule(kReminder);
        frames(2);
        ASSERT_EQ(notifications.pendingCount(), 1u);
        EXPECT_EQ(notifications.pending()[0].fireAt,
                  Notification::Time(std::chrono::seconds(clock.nowUnixSeconds())) + 24h);
    }
}

}  // namespace
}  // namespace zuvy::test
