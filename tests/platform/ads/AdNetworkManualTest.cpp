/*
 * Drives the simulated ad network in manual mode, where loads, rewards, clicks and closes happen
 * only when the test pulls a lever such as completeLoads, earn or close. A lever changes the
 * network's own state at once, but its events go through GameSide to the frame queue and reach the
 * game only when a frame drains them. The tests therefore check both sides: isLoaded, overlay and
 * the levers' return values straight away, and the event list after a frame. They also cover
 * answers that must be dropped, failures, and a restart of the engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameSide.h"
#include "platform/ads/FrameQueueSystem.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "support/EngineFixture.h"

namespace zuvy::test {
namespace {

using Events = std::vector<std::string>;

AdvertRequest request() { return AdvertRequest{}.addKeyword("casual-games"); }

// A fresh engine; its network starts in manual mode.
class AdNetworkManualTest : public EngineTest {
protected:
    // Unlike the auto mode fixture, this one runs no frame first, since manual answers do not
    // depend on the clock.
    void SetUp() override {
        EngineTest::SetUp();
        network = &SimulatedAdNetwork::of(engine());
        game = std::make_unique<GameSide>(engine().service<FrameQueueSystem>().queue());
    }
    void TearDown() override {
        // The engine goes first because handlers and queued actions point at GameSide, which has
        // to outlive them.
        EngineTest::TearDown();
        game.reset();
    }
    // Runs one frame and returns what reached the game in it.
    Events frame() {
        frames(1);
        return game->take();
    }

    SimulatedAdNetwork* network = nullptr;
    std::unique_ptr<GameSide> game;
};

TEST_F(AdNetworkManualTest, RewardedAdvertTakesEffectOnlyWhenTheQueueIsDrained) {
    network->setPolicy(AdvertPolicy{ChildAudience::Unspecified, {"SIMULATOR", "5A7576794749524C5445535444455631"}});
    network->setPauseOnBackground(true);
    network->initialize(game->note("initialised"));
    // Initialising needs no lever, yet its callback must not reach the game until a frame has
    // drained the queue.
    EXPECT_TRUE(game->events.empty());
    EXPECT_EQ(frame(), Events{"initialised"});
    EXPECT_TRUE(network->initialised());

    auto rewarded = network->createRewarded("unit/rewarded");
    game->watch(*rewarded);
    rewarded->load(request());
    EXPECT_EQ(frame(), Events{}) << "a manual load waits for its lever";
    EXPECT_FALSE(rewarded->isLoaded());

    EXPECT_EQ(network->completeLoads(), 1);
    // The advert counts as loaded before the game has heard of it: the network's state runs ahead
    // of the events by up to a frame.
    EXPECT_TRUE(rewarded->isLoaded());
    EXPECT_TRUE(game->events.empty()) << "the callback has arrived but is not drained yet";
    // The two arrivals are "initialised" and "loaded", counted on the network's thread when the
    // callback comes in, not when it is drained.
    EXPECT_EQ(game->arrivals(), 2u);
    EXPECT_EQ(frame(), Events{"loaded"});

    rewarded->show();
    EXPECT_EQ(frame(), (Events{"opened", "impression", "paid"}));
    const AdOverlay shown = network->overlay();
    ASSERT_TRUE(shown.screen);
    EXPECT_EQ(shown.screen->format, AdvertFormat::Rewarded);
    // In manual mode the advert can be closed at once, without waiting for a countdown.
    EXPECT_TRUE(shown.screen->closable);
    EXPECT_FALSE(shown.screen->rewarded);
    // Showing uses the load up, so the advert no longer counts as loaded even while it is on
    // screen.
    EXPECT_FALSE(rewarded->isLoaded());

    EXPECT_TRUE(network->earn());
    EXPECT_FALSE(network->earn()) << "one advert pays once";
    EXPECT_EQ(frame(), Events{"earned"});
    EXPECT_TRUE(network->close());
    EXPECT_FALSE(network->overlay().screen);
    EXPECT_EQ(frame(), Events{"closed"});
    // With nothing on screen the lever reports false and queues no event.
    EXPECT_FALSE(network->close());

    EXPECT_TRUE(game->allArrivedOffFrameThread());
    EXPECT_TRUE(network->pausesOnBackground());
    EXPECT_EQ(network->policy().testDevices.size(), 2u);
    ASSERT_EQ(network->loads().size(), 1u);
    EXPECT_EQ(network->loads()[0].unitId, "unit/rewarded");
    EXPECT_EQ(network->loads()[0].keywords, std::vector<std::string>{"casual-games"});
}

TEST_F(AdNetworkManualTest, InterstitialClosesWithoutPaying) {
    auto interstitial = network->createInterstitial("unit/interstitial");
    game->watch(*interstitial);
    interstitial->load(request());
    network->completeLoads();
    interstitial->show();
    // The refused earn leaves no trace in the event list below, while click and close both do.
    EXPECT_FALSE(network->earn());
    EXPECT_TRUE(network->click());
    EXPECT_TRUE(network->close());
    // No frame ran since the load, so this single drain delivers everything at once and shows that
    // the queue keeps the order of the calls.
    EXPECT_EQ(frame(), (Events{"loaded", "opened", "impression", "paid", "clicked", "closed"}));
}

TEST_F(AdNetworkManualTest, ShowingAnAdvertThatCannotShowRaisesShowFailed) {
    struct Case {
        const char* what;
        bool load;
        bool answer;
        bool showFirst;  // this advert was already shown
        bool otherOnScreen;
        int code;
    };
    // The flags build the state before the show under test. In the last case completeLoads answers
    // both adverts, so the rewarded one is ready and only the other advert on screen blocks it.
    const Case cases[] = {
        {"never loaded", false, false, false, false, AdvertError::NotReady},
        {"load still pending", true, false, false, false, AdvertError::NotReady},
        {"already shown", true, true, true, false, AdvertError::AlreadyUsed},
        {"another advert on screen", true, true, false, true, AdvertError::AnotherOnScreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto other = network->createInterstitial("unit/other");
        auto rewarded = network->createRewarded("unit/rewarded");
        if (c.otherOnScreen) other->load(request());
        if (c.load) rewarded->load(request());
        if (c.answer) network->completeLoads();
        if (c.otherOnScreen) other->show();
        if (c.showFirst) {
            rewarded->show();
            network->close();
        }
        frame();
        // Watching starts only after the preparation, so the events of the earlier load, show and
        // close are not recorded and the list holds just the failed show.
        game->watch(*rewarded);
        rewarded->show();
        EXPECT_EQ(frame(), Events{"showFailed:" + std::to_string(c.code)});
        // These calls reset the shared network for the next case: close removes the other advert
        // left on screen, and failLoads clears the load left pending by the second case.
        network->close();
        network->failLoads();
        frame();
        game->take();
    }
}

TEST_F(AdNetworkManualTest, LoadFailedAnswersEveryPendingLoad) {
    auto interstitial = network->createInterstitial("unit/interstitial");
    auto banner = network->createBanner("unit/banner", BannerSize::standard(), BannerPlacement::Top);
    game->watch(*interstitial);
    game->watch(*banner);
    interstitial->load(request());
    banner->load(request());

    // The return value counts the loads answered, here the interstitial and the banner. The second
    // call finds none left, which shows that a load is answered once.
    EXPECT_EQ(network->failLoads(), 2);
    EXPECT_EQ(network->failLoads(), 0);
    EXPECT_EQ(frame(), (Events{"loadFailed:3", "loadFailed:3"}));
    EXPECT_FALSE(interstitial->isLoaded());
    EXPECT_TRUE(network->overlay().banners.empty());
}

TEST_F(AdNetworkManualTest, ShowFailedTakesTheAdvertOffScreenWithoutClosingIt) {
    auto rewarded = network->createRewarded("unit/rewarded");
    rewarded->load(request());
    network->completeLoads();
    rewarded->show();
    frame();
    // Subscribing after the show keeps "opened", "impression" and "paid" out of the list, so the
    // last check also proves that no "closed" follows the failure.
    game->watch(*rewarded);

    EXPECT_TRUE(network->failShow());
    EXPECT_FALSE(network->overlay().screen);
    EXPECT_FALSE(network->earn());
    EXPECT_EQ(frame(), Events{"showFailed:7"});
}

TEST_F(AdNetworkManualTest, BannersShowOnceLoadedAndTheirLandingPageCloses) {
    auto top = network->createBanner("unit/top", BannerSize::standard(), BannerPlacement::Top);
    auto rect = network->createBanner("unit/rect", BannerSize::mediumRectangle(), BannerPlacement::BottomLeft);
    // Only the top banner is watched, so its events appear once below although both banners load.
    game->watch(*top);
    top->load(request());
    rect->load(request());
    EXPECT_TRUE(network->overlay().banners.empty()) << "nothing shows before it has loaded";
    network->completeLoads();

    AdOverlay overlay = network->overlay();
    ASSERT_EQ(overlay.banners.size(), 2u);
    EXPECT_EQ(overlay.banners[0].format, AdvertFormat::Banner);
    EXPECT_EQ(overlay.banners[1].format, AdvertFormat::MediumRectangle);
    EXPECT_EQ(overlay.banners[1].size, BannerSize::mediumRectangle());
    EXPECT_EQ(overlay.banners[1].placement, BannerPlacement::BottomLeft);
    // Banners need no show call: loading alone puts them on screen and raises the impression and
    // the payment.
    EXPECT_EQ(frame(), (Events{"loaded", "impression", "paid"}));

    EXPECT_TRUE(network->clickBanner(AdvertFormat::Banner));
    // A banner click fills the same screen slot that full-screen advert formats use, which is why
    // close works on it while failShow has to tell the two apart.
    ASSERT_TRUE(network->overlay().screen);
    EXPECT_FALSE(network->failShow()) << "a landing page is not a full-screen advert";
    EXPECT_TRUE(network->close());
    EXPECT_EQ(frame(), (Events{"clicked", "opened", "closed"}));
    EXPECT_EQ(network->overlay().banners.size(), 2u) << "the banner stays after its landing page closes";

    rect->destroy();
    overlay = network->overlay();
    ASSERT_EQ(overlay.banners.size(), 1u);
    EXPECT_EQ(overlay.banners[0].unitId, "unit/top");
    // The rectangle was destroyed above, so no banner of that format is left to click.
    EXPECT_FALSE(network->clickBanner(AdvertFormat::MediumRectangle));
}

TEST_F(AdNetworkManualTest, RewardedInterstitialIsHandedOverLoadedAndPaysThroughShow) {
    std::shared_ptr<RewardedInterstitialAdvert> stored;  // frame thread only
    std::vector<std::string> outcomes;
    auto queue = engine().service<FrameQueueSystem>().queue();
    // This callback runs on the network's thread, so it only posts to the frame queue, and the
    // locals are touched when a frame drains it. The advert and error are copied into the posted
    // action because the callback's parameters are gone by then.
    const auto onLoaded = [&, queue](std::shared_ptr<RewardedInterstitialAdvert> advert,
                                     const std::optional<AdvertError>& error) {
        queue->post([&, advert, error] {
            if (error) outcomes.push_back("error:" + std::to_string(error->code));
            if (advert) stored = advert;
        });
    };

    network->loadRewardedInterstitial("unit/rewarded", request(), onLoaded);
    // A failed load brings an error and no advert, so the stored pointer has to stay null.
    network->failLoads();
    frame();
    EXPECT_EQ(outcomes, std::vector<std::string>{"error:3"});
    EXPECT_FALSE(stored);

    network->loadRewardedInterstitial("unit/rewarded", request(), onLoaded);
    network->completeLoads();
    frame();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->isLoaded());
    EXPECT_EQ(network->loads().back().unitId, "unit/rewarded");

    game->watch(*stored);
    // The reward goes to the handler passed to show, and the list below has no "earned" because
    // this advert's reward does not come through the event GameSide watches for.
    stored->show(game->note("earned through show"));
    network->earn();
    network->close();
    EXPECT_EQ(frame(), (Events{"opened", "impression", "paid", "earned through show", "closed"}));
    stored.reset();
}

TEST_F(AdNetworkManualTest, AnswersForADestroyedOrReplacedLoadAreDropped) {
    auto banner = network->createBanner("unit/top", BannerSize::standard(), BannerPlacement::Top);
    game->watch(*banner);
    banner->load(request());
    banner->destroy();
    // Destroying the banner removes its pending load, so the lever finds nothing to answer.
    EXPECT_EQ(network->completeLoads(), 0);
    EXPECT_EQ(frame(), Events{});

    auto rewarded = network->createRewarded("unit/rewarded");
    game->watch(*rewarded);
    rewarded->load(request());
    rewarded->load(request());  // the first answer is stale now
    // A replaced load differs from a destroyed one: both loads are still pending and counted, but
    // the stale answer raises no event, so the game sees one "loaded".
    EXPECT_EQ(network->completeLoads(), 2);
    EXPECT_EQ(frame(), Events{"loaded"});
}

TEST_F(AdNetworkManualTest, RestartForgetsAdvertsScreenAndQueuedCallbacks) {
    network->initialize(game->note("initialised"));
    EXPECT_EQ(frame(), Events{"initialised"});
    auto rewarded = network->createRewarded("unit/rewarded");
    game->watch(*rewarded);
    rewarded->load(request());
    network->completeLoads();  // "loaded" is queued, not yet drained
    rewarded->show();

    // The network object itself survives the restart, so the pointer stays usable; its adverts,
    // screen and pending loads do not.
    engine().restart();
    EXPECT_FALSE(network->initialised());
    EXPECT_FALSE(network->overlay().screen);
    EXPECT_EQ(network->pendingLoads(), 0);
    EXPECT_FALSE(rewarded->isLoaded());
    EXPECT_EQ(frame(), Events{}) << "what the old run queued is dropped";
    // The test still holds the old advert, and calling load on it must be harmless: it adds no
    // pending load to the new run.
    rewarded->load(request());
    EXPECT_EQ(network->completeLoads(), 0) << "an advert of the old run is gone";
}

TEST_F(AdNetworkManualTest, ACallbackThatThrowsOnTheNetworksThreadIsLoggedAndOthersStillRun) {
    auto interstitial = network->createInterstitial("unit/interstitial");
    // The throwing handler is subscribed before GameSide's, so "loaded" can arrive only if the
    // network catches the exception for each handler separately.
    interstitial->loaded.subscribe([] { throw std::runtime_error("handler broke"); });
    game->watch(*interstitial);
    interstitial->load(request());
    network->completeLoads();
    // The log is read without running a frame, so completeLoads must not return before the
    // callbacks have run on the network's thread.
    EXPECT_TRUE(engine().log().contains("ads: an advert callback failed: handler broke"));
    EXPECT_EQ(frame(), Events{"loaded"}) << "the handler after the throwing one still ran";
    // The failed callback must not spoil the advert either: it still shows and raises its usual
    // events.
    interstitial->show();
    EXPECT_EQ(frame(), (Events{"opened", "impression", "paid"}));
}

}  // namespace
}  // namespace zuvy::test
