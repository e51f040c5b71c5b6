/*
 * Follows currency items from a button to a counter and checks when each one arrives and what it
 * sets off. The effect launches items at an interval, moves them with game time, and on arrival
 * calls AddItem on a component of the counter object. A test component records those calls
 * together with their frame numbers and can restart a box's closing time, which links the effect
 * to the box. With the interval set to one frame and the flight to four, the arrival frames can be
 * counted exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/ui/CurrencyBoxManager.h"
#include "platform/ui/CurrencyCollectEffect.h"
#include "support/EngineFixture.h"

namespace zuvy {

// Stands in for the game's counter label: records each AddItem it gets.
class TestCounter : public Component {
public:
    std::vector<int> added;
    // Runs parallel to added: frames[i] is the clock's frame in which added[i] arrived.
    std::vector<std::int64_t> frames;
    Handle<CurrencyBoxManager> box;  // set: does what the game's counter does on each arrival
    void AddItem(int quantity) {
        added.push_back(quantity);
        frames.push_back(Engine::current().clock().frameCount());
        // Set anew on each arrival, so the box's countdown starts over and it is the last item
        // that decides when it closes.
        if (CurrencyBoxManager* b = box.get()) b->closingTime = 1.3f;
    }
};
// Registering the operation under its name is what lets the effect find AddItem on a component
// whose class it doesn't know.
ZUVY_REGISTER(TestCounter) { cls.base<Component>().op("AddItem", &TestCounter::AddItem); }

namespace test {
namespace {

class CurrencyCollectEffectTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject& button = scene().createObject("DoubleRewardButton");
        button.transform().setPosition(Vec3(100, 100, 0));
        start = &button;
        SceneObject& label = scene().createObject("Counter");
        label.transform().setPosition(Vec3(900, 600, 0));
        counter = &label.addComponent<TestCounter>();
        effect = &scene().createObject("Effect").addComponent<CurrencyCollectEffect>();
        // The effect is given the label object, not the component; it looks for the AddItem
        // handler on it.
        effect->counter = &label;
        // One item per 0.125 s frame and 0.5 s of flight: the first arrives in frame 4 and the
        // n-th in frame 3 + n.
        effect->interval = 0.125f;
        effect->flightTime = 0.5f;
    }
    void tick(int n = 1) { frames(n, 0.125f); }

    SceneObject* start = nullptr;
    TestCounter* counter = nullptr;
    CurrencyCollectEffect* effect = nullptr;
};

TEST_F(CurrencyCollectEffectTest, EveryItemThatArrivesAddsOneToTheCounterInTurn) {
    effect->play(20, *start);
    // Items count as pending from play() until they arrive, including those not launched yet.
    EXPECT_EQ(effect->pendingCount(), 20);
    tick(2);
    EXPECT_TRUE(counter->added.empty());
    ASSERT_FALSE(effect->itemsInFlight().empty());
    // Items in flight lie between the button and the counter, give or take the swing.
    for (const auto& item : effect->itemsInFlight()) {
        EXPECT_GE(item.progress, 0.0f);
        EXPECT_LT(item.progress, 1.0f);
        EXPECT_GT(item.position.x, 100.0f - effect->spread);
        EXPECT_LT(item.position.x, 900.0f + effect->spread);
    }
    tick(30);
    // Twenty calls with 1 each, not one call with the total, so the counter can tick up item by
    // item.
    EXPECT_EQ(counter->added, std::vector<int>(20, 1));
    // Staggered: one arrival per frame, from the fourth frame on.
    EXPECT_EQ(counter->frames.front(), 4);
    EXPECT_EQ(counter->frames.back(), 23);
    EXPECT_EQ(effect->pendingCount(), 0);
    EXPECT_TRUE(effect->itemsInFlight().empty());
}

TEST_F(CurrencyCollectEffectTest, TheBoxClosesItsClosingTimeAfterTheLastArrival) {
    auto& box = scene().createObject("Box").addComponent<CurrencyBoxManager>();
    SceneObject& lid = scene().createObject("OpenLid");
    box.openBox = &lid;
    counter->box = &box;  // the counter sets 1.3 s on every arrival
    effect->setStartPoint(start);
    effect->play(2);
    EXPECT_TRUE(box.isOpen());
    // If the first arrival's countdown had not been restarted, the box would close in frame 15. It
    // is still open there, 1.25 s after the second arrival, and closes in frame 16, at 1.375 s,
    // the first frame past 1.3 s.
    tick(5);  // arrivals in frames 4 and 5
    ASSERT_EQ(counter->added.size(), 2u);
    tick(10);  // 1.25 s after the last one
    EXPECT_TRUE(box.isOpen());
    EXPECT_TRUE(lid.activeSelf());
    tick(1);
    EXPECT_FALSE(box.isOpen());
    EXPECT_FALSE(lid.activeSelf());
}

TEST_F(CurrencyCollectEffectTest, TimeScaleZeroHoldsTheItems) {
    effect->play(3, *start);
    engine().clock().setTimeScale(0);
    // 40 frames would be 5 s of play, more than enough for three items, so an effect running on
    // real time would show here.
    tick(40);
    EXPECT_TRUE(counter->added.empty());
    engine().clock().setTimeScale(1);
    // With the clock running again the items need six frames: arrivals in the fourth, fifth and
    // sixth.
    tick(10);
    EXPECT_EQ(counter->added.size(), 3u);
}

TEST_F(CurrencyCollectEffectTest, MissingCounterOrHandlerIsReportedNotCounted) {
    SceneObject& plain = scene().createObject("Plain");
    effect->counter = &plain;
    effect->play(3, *start);
    tick(20);
    // One line for the whole play, though three items were sent; a missing handler must not fill
    // the log item by item.
    EXPECT_EQ(engine().log().count("CurrencyCollectEffect on 'Effect': 'Plain' has no component with AddItem(int)"),
              1u);

    effect->counter = nullptr;
    effect->play(3, *start);
    // Without a counter, play() starts nothing, so no items are left pending.
    EXPECT_EQ(effect->pendingCount(), 0);
    EXPECT_TRUE(engine().log().contains("CurrencyCollectEffect on 'Effect': no counter to fly to"));
}

}  // namespace
}  // namespace test
}  // namespace zuvy
