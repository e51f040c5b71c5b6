/*
 * Checks when delayed calls and coroutine sequences run, and what holds, cancels or outlasts them.
 * TimedThing writes each step to a log with the frame number, so one comparison covers both the
 * order and the timing. A test schedules work on the fixture's component, disturbs the clock or
 * the owner, runs frames of 0.1 s and reads the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/time/Sequence.h"
#include "support/EngineFixture.h"

namespace zuvy {

// Registered so that delayed calls can reach its operations by name.
class TimedThing : public Component {
public:
    // Static so that it can still be read after a test has destroyed the component.
    static inline std::vector<std::string> log;
    void First() { log.push_back("First@" + std::to_string(frame())); }
    void Second() { log.push_back("Second@" + std::to_string(frame())); }
    static long frame() { return static_cast<long>(Engine::current().clock().frameCount()); }

    // Runs up to the first wait as soon as it is started, which is why the log shows the start
    // entry at the current frame before any tick.
    Sequence steps(float wait) {
        log.push_back("seq start@" + std::to_string(frame()));
        co_await seconds(wait);
        log.push_back("seq middle@" + std::to_string(frame()));
        co_await seconds(wait);
        log.push_back("seq end@" + std::to_string(frame()));
    }
};

ZUVY_REGISTER(TimedThing) { cls.op("First", &TimedThing::First).op("Second", &TimedThing::Second); }

namespace test {
namespace {

class SchedulerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TimedThing::log.clear();
        // Owned by the scene; the pointer must not be used once a test has destroyed the object
        // and run a frame.
        thing = &scene().createObject("T").addComponent<TimedThing>();
    }
    // 0.1 s frames keep the arithmetic readable.
    void tick(int n = 1) { frames(n, 0.1f); }
    TimedThing* thing = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(SchedulerTest, DelayedCallsRunInDueOrderNotRequestOrder) {
    thing->callLater("Second", 0.3f);
    thing->callLater("First", 0.1f);
    tick(4);
    // At 0.1 s a frame, the 0.1 s call falls in frame 1 and the 0.3 s call in frame 3, although
    // the later one was asked for first.
    EXPECT_EQ(TimedThing::log, (Log{"First@1", "Second@3"}));
}

TEST_F(SchedulerTest, TimeScaleZeroHoldsCallsAndSequences) {
    thing->callLater("First", 0.2f);
    thing->startSequence(thing->steps(0.2f));
    engine().clock().setTimeScale(0);
    tick(10);
    EXPECT_EQ(TimedThing::log, (Log{"seq start@0"}));
    engine().clock().setTimeScale(1);
    tick(2);
    // The ten held frames still advance the frame count but add no time, so 0.2 s of play is
    // complete at frame 10 + 2 = 12.
    EXPECT_EQ(TimedThing::log, (Log{"seq start@0", "First@12", "seq middle@12"}));
    tick(2);
    EXPECT_EQ(TimedThing::log.back(), "seq end@14");
}

// Work asked for after a pause is timed on the game clock, which the pause
// held, not on real time, which went on: each is due 0.2 s of play later.
TEST_F(SchedulerTest, WorkScheduledAfterAPauseIsTimedOnTheGameClock) {
    SceneObject& doomed = scene().createObject("Doomed");
    engine().clock().setTimeScale(0);
    tick(10);
    engine().clock().setTimeScale(1);
    thing->callLater("First", 0.2f);
    thing->startSequence(thing->steps(0.2f));
    engine().scenes().destroyObject(&doomed, 0.2f);
    tick(1);
    // Only 0.1 s of play has passed. If the paused second counted, all three pieces of work would
    // have run by now.
    EXPECT_EQ(TimedThing::log, (Log{"seq start@10"}));
    EXPECT_NE(engine().scenes().findPath("Doomed"), nullptr);
    tick(1);
    EXPECT_EQ(TimedThing::log, (Log{"seq start@10", "First@12", "seq middle@12"}));
    EXPECT_EQ(engine().scenes().findPath("Doomed"), nullptr);
}

TEST_F(SchedulerTest, DestroyingTheOwnerCancelsItsCallsAndSequences) {
    thing->callLater("First", 0.2f);
    thing->startSequence(thing->steps(0.2f));
    engine().scenes().destroyObject(&thing->gameObject());
    tick(1);
    // One frame is enough to remove the pending work along with its owner; the five further frames
    // show that nothing fires late.
    EXPECT_EQ(engine().scheduler().pendingCount(), 0u);
    tick(5);
    EXPECT_EQ(TimedThing::log, (Log{"seq start@0"}));
}

TEST_F(SchedulerTest, DeactivationStopsSequencesButNotDelayedCalls) {
    thing->callLater("First", 0.2f);
    thing->startSequence(thing->steps(0.2f));
    thing->gameObject().setActive(false);
    tick(5);
    // The call still arrives at frame 2 on the inactive object, while the sequence never gets past
    // its first wait.
    EXPECT_EQ(TimedThing::log, (Log{"seq start@0", "First@2"}));
}

TEST_F(SchedulerTest, UnknownOperationIsLoggedWhenDueAndTheFrameGoesOn) {
    // Requested first and due at the same time as the valid call, so the failure has a chance to
    // block the one behind it.
    thing->callLater("NoSuchThing", 0.1f);
    thing->callLater("First", 0.1f);
    tick(2);
    EXPECT_EQ(TimedThing::log, (Log{"First@1"}));
    EXPECT_TRUE(engine().log().contains("TimedThing has no operation 'NoSuchThing' without arguments to call later"));
}

TEST_F(SchedulerTest, CancelStopsOnlyTheNamedCall) {
    thing->callLater("First", 0.1f);
    thing->callLater("Second", 0.1f);
    EXPECT_TRUE(thing->hasPendingCall("First"));
    thing->cancelCalls("First");
    EXPECT_FALSE(thing->hasPendingCall("First"));
    tick(2);
    EXPECT_EQ(TimedThing::log, (Log{"Second@1"}));
}

}  // namespace
}  // namespace test
}  // namespace zuvy
