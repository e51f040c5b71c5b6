/*
 * Exercises the simulated ad network in auto mode, where loads are answered by a latency and a
 * fill rate instead of by test levers. Fixture tests step the engine in frames of 1/60 s; the
 * network's callbacks reach GameSide on another thread, which posts them to the frame queue, and
 * run returns what the frames drained. The fill test drives AdSimulation directly with explicit
 * times and no engine. Adverts have to be watched before the events a test expects, since GameSide
 * records only what it has subscribed to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameSide.h"
#include "platform/ads/AdSimulation.h"
#include "platform/ads/FrameQueueSystem.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

using Events = std::vector<std::string>;

class AdNetworkAutoTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        network = &SimulatedAdNetwork::of(engine());
        game = std::make_unique<GameSide>(engine().service<FrameQueueSystem>().queue());
        frames(1);  // the network's clock has started
    }
    // The engine is torn down before GameSide is freed, because the handlers and queued actions
    // hold a raw pointer to it and a late callback would otherwise reach a dead object.
    void TearDown() override {
        EngineTest::TearDown();
        game.reset();
    }
    // Runs frames of 1/60 s for about `seconds`, collecting what reached the game.
    Events run(double seconds) {
        // Rounding to the nearest frame matters for short spans: 0.45 s gives 27 frames and 0.02 s
        // gives 1, where truncation could lose one.
        frames(static_cast<int>(std::lround(seconds * 60.0)));
        return game->take();
    }

    SimulatedAdNetwork* network = nullptr;
    std::unique_ptr<GameSide> game;
};

TEST_F(AdNetworkAutoTest, LoadsAnswerAfterTheLatencyFilledOrNotByTheFillRate) {
    struct Case {
        double fill;
        const char* answer;
    };
    for (const Case c : {Case{1.0, "loaded"}, Case{0.0, "loadFailed:3"}}) {
        SCOPED_TRACE(c.fill);
        network->configure(AdSimulationSettings::automatic(c.fill, 0.5));
        network->initialize(game->note("initialised"));
        auto interstitial = network->createInterstitial("unit/interstitial");
        game->watch(*interstitial);
        interstitial->load(AdvertRequest{});

        // After 27 frames the 0.5 s latency has not passed, and the 6 frames of the next run carry
        // the clock over it. The initialise answer is held back by the same latency, so both
        // events arrive together.
        EXPECT_EQ(run(0.45), Events{});
        EXPECT_EQ(network->pendingLoads(), 0) << "auto mode needs no lever";
        EXPECT_EQ(run(0.1), (Events{"initialised", c.answer}));
        EXPECT_EQ(interstitial->isLoaded(), c.fill == 1.0);
        EXPECT_TRUE(game->allArrivedOffFrameThread());
    }
}

TEST_F(AdNetworkAutoTest, RewardedAdvertPaysWhenItsCountdownEndsAndClosesWhenThePlayerDoes) {
    network->configure(AdSimulationSettings::automatic(1.0, 0.0));
    auto rewarded = network->createRewarded("unit/rewarded");
    game->watch(*rewarded);
    rewarded->load(AdvertRequest{});
    EXPECT_EQ(run(0.05), Events{"loaded"});

    rewarded->show();
    // These two seconds come off the default countdown of 5, which leaves the 3.0 checked below;
    // the tolerance of 0.05 is three frames.
    EXPECT_EQ(run(2.0), (Events{"opened", "impression", "paid"}));
    AdOverlay overlay = network->overlay();
    ASSERT_TRUE(overlay.screen);
    EXPECT_NEAR(overlay.screen->countdown, 3.0, 0.05);
    EXPECT_FALSE(overlay.screen->closable);
    EXPECT_FALSE(overlay.screen->rewarded);

    // The reward comes from the countdown alone, with no call to earn, and the same moment makes
    // the advert closable.
    EXPECT_EQ(run(3.1), Events{"earned"});
    overlay = network->overlay();
    ASSERT_TRUE(overlay.screen);
    EXPECT_EQ(overlay.screen->countdown, 0.0);
    EXPECT_TRUE(overlay.screen->closable);
    EXPECT_TRUE(overlay.screen->rewarded);
    EXPECT_EQ(run(5.0), Events{}) << "it stays until the player closes it";

    EXPECT_TRUE(network->close());
    EXPECT_EQ(run(0.02), Events{"closed"});
}

TEST_F(AdNetworkAutoTest, InterstitialOffersItsCloseButtonAfterTheCountdownAndPaysNothing) {
    AdSimulationSettings settings = AdSimulationSettings::automatic(1.0, 0.0);
    settings.countdown = 1.0;
    network->configure(settings);
    auto interstitial = network->createInterstitial("unit/interstitial");
    game->watch(*interstitial);
    interstitial->load(AdvertRequest{});
    run(0.05);
    interstitial->show();
    // Half of the 1 s countdown has run here and 1.1 s after the next run, so the two checks of
    // the close button fall on either side of its end.
    run(0.5);
    EXPECT_FALSE(network->overlay().screen->closable);
    // No "earned" event may appear when an interstitial's countdown ends; only the close button
    // changes.
    EXPECT_EQ(run(0.6), Events{});
    EXPECT_TRUE(network->overlay().screen->closable);
}

TEST_F(AdNetworkAutoTest, SwitchingToAutoAnswersLoadsLeftWaitingForALever) {
    auto rewarded = network->createRewarded("unit/rewarded");
    game->watch(*rewarded);
    rewarded->load(AdvertRequest{});
    // The network is still in manual mode here, so the load stays pending however many frames
    // pass.
    EXPECT_EQ(run(0.1), Events{});
    // With zero latency the waiting load is already due under the new settings, and a single frame
    // is enough to deliver its answer.
    network->configure(AdSimulationSettings::automatic(1.0, 0.0));
    EXPECT_EQ(run(0.02), Events{"loaded"});
}

TEST_F(AdNetworkAutoTest, SettingsOutOfRangeAreRefusedAndTheOldOnesKept) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double fill, latency, countdown;
    };
    // Each case breaks exactly one of the three values, so a throw can be put down to that value.
    // NaN needs its own case because it fails every ordered comparison and can slip through a
    // plain range check.
    for (const Case c :
         {Case{-0.1, 0, 5}, Case{1.5, 0, 5}, Case{nan, 0, 5}, Case{1, -1, 5}, Case{1, inf, 5}, Case{1, 0, -1}}) {
        AdSimulationSettings s = AdSimulationSettings::automatic(c.fill, c.latency);
        s.countdown = c.countdown;
        EXPECT_THROW(network->configure(s), std::invalid_argument) << c.fill << " " << c.latency << " " << c.countdown;
    }
    // The fixture never configured the network successfully, so the settings that must survive are
    // the manual ones it started with.
    EXPECT_EQ(network->settings().mode, AdSimulationSettings::Mode::Manual);
}

// Which of `count` loads were filled, in the order the adverts were made.
std::vector<bool> fillPattern(std::uint64_t seed, double fill, int count) {
    AdSimulationSettings settings = AdSimulationSettings::automatic(fill, 0.2);
    settings.seed = seed;
    auto simulation = AdSimulation::create(settings);
    std::mutex mutex;
    // -1 marks a load with no answer yet, 0 a failed one and 1 a filled one, so a missing answer
    // can't pass for a refusal.
    std::vector<int> outcome(static_cast<std::size_t>(count), -1);
    std::vector<std::shared_ptr<InterstitialAdvert>> adverts;
    for (int i = 0; i < count; ++i) {
        auto advert = simulation->createInterstitial("unit/interstitial");
        const auto slot = static_cast<std::size_t>(i);
        // The slot is captured by value because it belongs to one pass of the loop, while the
        // vector and mutex outlive the callbacks. The lock is needed because answers arrive on the
        // simulation's own thread.
        advert->loaded.subscribe([&, slot] {
            const std::lock_guard guard(mutex);
            outcome[slot] = 1;
        });
        advert->loadFailed.subscribe([&, slot](const AdvertError&) {
            const std::lock_guard guard(mutex);
            outcome[slot] = 0;
        });
        advert->load(AdvertRequest{});
        adverts.push_back(advert);
    }
    // At 0.1 the latency of 0.2 has not passed, so every slot must still be -1; advancing to 0.3
    // makes all the loads due.
    simulation->advanceTo(0.1);
    {
        const std::lock_guard guard(mutex);
        EXPECT_EQ(std::count(outcome.begin(), outcome.end(), -1), count) << "answered before the latency";
    }
    simulation->advanceTo(0.3);
    // The loop below reads the outcomes without the lock, so the simulation has to be stopped
    // first.
    simulation->stop();
    std::vector<bool> filled;
    for (int o : outcome) {
        EXPECT_NE(o, -1);
        filled.push_back(o == 1);
    }
    return filled;
}

TEST(AdSimulationTest, PartialFillIsRepeatableForOneSeed) {
    const auto first = fillPattern(7, 0.5, 400);
    EXPECT_EQ(fillPattern(7, 0.5, 400), first);
    EXPECT_NE(fillPattern(8, 0.5, 400), first);
    const auto filled = std::count(first.begin(), first.end(), true);
    // 400 loads at a fill of 0.5 should give about 200, with a standard deviation of 10, so the
    // bounds lie five deviations away on each side.
    EXPECT_GT(filled, 150);
    EXPECT_LT(filled, 250);
}

// The network's thread sleeps until an answer falls due: a frame where
// nothing happens costs it no wake-up.
TEST_F(AdNetworkAutoTest, TheWorkerWakesOnlyWhenSomethingFallsDue) {
    network->configure(AdSimulationSettings::automatic(1.0, 0.5));
    EXPECT_EQ(run(5), Events{});
    EXPECT_EQ(network->workerWakeups(), 0u) << "five quiet seconds";

    network->initialize(game->note("initialised"));
    auto interstitial = network->createInterstitial("unit/interstitial");
    game->watch(*interstitial);
    interstitial->load(AdvertRequest{});
    EXPECT_EQ(run(1), (Events{"initialised", "loaded"}));
    // None at all when the thread had not yet gone to sleep when the answers fell due.
    const std::uint64_t answered = network->workerWakeups();
    EXPECT_LE(answered, 2u) << "one wake-up per frame with answers due";

    EXPECT_EQ(run(10), Events{});
    // A loaded advert that nobody shows leaves nothing to fall due, so the count must not move at
    // all.
    EXPECT_EQ(network->workerWakeups(), answered) << "ten quiet seconds with an advert loaded";
}

}  // namespace
}  // namespace zuvy::test
