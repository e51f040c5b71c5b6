#include "ads/GoogleAdMobController.h"

#include <algorithm>
#include <chrono>

#include "ads/MoreCoinsOffer.h"
#include "ads/RewardLedger.h"
#include "level/RunningLevel.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/FrameQueueSystem.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/notifications/Notifications.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/ui/CurrencyCollectEffect.h"
#include "profile/PlayerPrefsHandler.h"

namespace zuvy {

namespace {

AdNetwork& network() { return Engine::current().service<AdNetwork>(); }

MoreCoinsOffer* menuOffer() { return MoreCoinsOffer::installed(); }
void endMenuOffer() {
    if (MoreCoinsOffer* offer = menuOffer()) offer->end();
}

// The effect belongs to the scene that shows the counter, not to this
// controller, which outlives every scene.
CurrencyCollectEffect* liveCollectEffect() {
    // Takes the first live effect in scene and root order. Null is a normal result: payLevelReward
    // then pays without the animation.
    for (Scene* scene : Engine::current().scenes().loadedScenes())
        for (const auto& root : scene->roots())
            for (CurrencyCollectEffect* effect : root->getComponentsInChildren<CurrencyCollectEffect>())
                if (effect->isLive()) return effect;
    return nullptr;
}

}  // namespace

void GoogleAdMobController::onFirstFrame() {
    if (GoogleAdMobController* registered = Instance.get(); registered && registered != this) {
        // Every scene carries a controller so that any of them can start the
        // game; only the first one serves, and the network starts only once.
        engine().scenes().destroyObject(&gameObject());
        return;
    }
    Instance = this;
    engine().scenes().keepAcrossLoads(gameObject());
    RewardLedger::payOutstanding();
    // Reminders scheduled in an earlier run must still fire.
    engine().service<Notifications>().initialize(false);
    AdNetwork& ads = network();
    ads.setPauseOnBackground(true);
    AdvertPolicy policy;
    policy.childAudience = ChildAudience::Unspecified;
    policy.testDevices = {"SIMULATOR", AdBuildSettings::get().testDevice};
    ads.setPolicy(policy);
    std::shared_ptr<FrameQueue> frames = queue();
    const Handle<GoogleAdMobController> self(this);
    ads.initialize([frames, self](const AdNetworkStatus& status) {
        frames->post([self, status] {
            if (GoogleAdMobController* c = self.get()) c->HandleInitCompleteAction(status);
        });
    });
}

// The status is not examined: loading starts in either case, and an advert that cannot load
// reports its own failure and is retried.
void GoogleAdMobController::HandleInitCompleteAction(const AdNetworkStatus& /*status*/) {
    // Banners wait for a screen that asks for one; the rewarded
    // interstitial waits for an explicit request.
    RequestAndLoadInterstitialAd();
    RequestAndLoadRewardedAd();
}

AdvertRequest GoogleAdMobController::CreateAdRequest() const {
    return AdvertRequest{}.addKeyword(AdBuildSettings::get().keyword);
}

std::shared_ptr<FrameQueue> GoogleAdMobController::queue() {
    if (!queue_) queue_ = engine().service<FrameQueueSystem>().queue();
    return queue_;
}

// The queue is resolved now, while the wrapper is being made, and not when the network calls it.
// The action is copied into each posted step because an event may fire more than once, and it is
// dropped if the controller has died in the meantime.
std::function<void()> GoogleAdMobController::onFrameLoop(Action action) {
    return [frames = queue(), self = Handle<GoogleAdMobController>(this), action = std::move(action)] {
        frames->post([self, action] {
            if (GoogleAdMobController* c = self.get()) action(*c);
        });
    };
}

// The name is kept as a bare pointer until the event fires, so it must outlive the advert; the
// callers pass string literals.
std::function<void()> GoogleAdMobController::hookOnFrameLoop(Hook hook, const char* name) {
    return onFrameLoop([hook, name](GoogleAdMobController& c) { c.invoke(hook, name); });
}

// The hook is a pointer to member that is resolved only here, so the bindings that run are those
// in the list at that moment, not those present when the advert was created.
void GoogleAdMobController::invoke(Hook hook, const char* name) { runBindings(this->*hook, *this, name); }

void GoogleAdMobController::destroyBanner(std::shared_ptr<BannerAdvert>& slot) {
    if (!slot) return;
    slot->destroy();
    slot.reset();
}

void GoogleAdMobController::replaceBanner(std::shared_ptr<BannerAdvert>& slot, const std::string& unit, BannerSize size,
                                          BannerPlacement placement) {
    destroyBanner(slot);
    slot = network().createBanner(unit, size, placement);
    slot->loaded.subscribe([f = hookOnFrameLoop(&GoogleAdMobController::OnAdLoadedEvent, "OnAdLoadedEvent")] { f(); });
    slot->loadFailed.subscribe([f = hookOnFrameLoop(&GoogleAdMobController::OnAdFailedToLoadEvent,
                                                    "OnAdFailedToLoadEvent")](const AdvertError&) { f(); });
    slot->opened.subscribe(
        [f = hookOnFrameLoop(&GoogleAdMobController::OnAdOpeningEvent, "OnAdOpeningEvent")] { f(); });
    slot->closed.subscribe([f = hookOnFrameLoop(&GoogleAdMobController::OnAdClosedEvent, "OnAdClosedEvent")] { f(); });
    slot->load(CreateAdRequest());
}

void GoogleAdMobController::ShowBannerAd() {
    replaceBanner(bannerView, BannerId, BannerSize::standard(), BannerPlacement::Top);
}

void GoogleAdMobController::ShowRectBannerAd() {
    replaceBanner(rectbannerview, RectBannerId, BannerSize::mediumRectangle(), BannerPlacement::BottomLeft);
}

void GoogleAdMobController::HideBannerAd() { destroyBanner(bannerView); }

void GoogleAdMobController::HideRectBannerAd() { destroyBanner(rectbannerview); }

void GoogleAdMobController::RequestAndLoadInterstitialAd() {
    // Drops a retry that is still waiting; otherwise it would fire later and replace the advert
    // requested now. The name must match the one given to callLater in interstitialLoadFailed.
    cancelCalls("RequestAndLoadInterstitialAd");
    DestroyInterstitialAd();
    interstitialAd = network().createInterstitial(InterstitialId);
    InterstitialAdvert& ad = *interstitialAd;
    // A successful load clears the failure count, so the next trouble starts again from the
    // shortest delay.
    ad.loaded.subscribe([f = onFrameLoop([](GoogleAdMobController& c) {
                             c.interstitialFailures_ = 0;
                             c.invoke(&GoogleAdMobController::OnAdLoadedEvent, "OnAdLoadedEvent");
                         })] { f(); });
    ad.loadFailed.subscribe([f = onFrameLoop([](GoogleAdMobController& c) {
                                 c.invoke(&GoogleAdMobController::OnAdFailedToLoadEvent, "OnAdFailedToLoadEvent");
                                 c.interstitialLoadFailed();
                             })](const AdvertError&) { f(); });
    ad.opened.subscribe([f = hookOnFrameLoop(&GoogleAdMobController::OnAdOpeningEvent, "OnAdOpeningEvent")] { f(); });
    // The interstitial reports its closing through a hook of its own, so bindings for closed
    // banners and rewarded adverts do not run for it.
    ad.closed.subscribe(
        [f = hookOnFrameLoop(&GoogleAdMobController::OnAdClosedEventint, "OnAdClosedEventint")] { f(); });
    ad.load(CreateAdRequest());
}

// Does nothing when no advert is ready; the wish is not remembered for when one has loaded.
void GoogleAdMobController::ShowInterstitialAd() {
    if (interstitialAd && interstitialAd->isLoaded()) interstitialAd->show();
}

// The slot is emptied as well, so that ShowInterstitialAd and a second call here find nothing to
// act on.
void GoogleAdMobController::DestroyInterstitialAd() {
    if (!interstitialAd) return;
    interstitialAd->destroy();
    interstitialAd.reset();
}

void GoogleAdMobController::RequestAndLoadRewardedAd() {
    cancelCalls("RequestAndLoadRewardedAd");
    // A load in flight is kept: started over, a slow network's answer would
    // never arrive in time for a player who keeps tapping.
    if (rewardedAd && (rewardedAd->isLoading() || rewardedAd->isLoaded())) return;
    rewardedAd = network().createRewarded(RewardedId);
    RewardedAdvert& ad = *rewardedAd;
    ad.loaded.subscribe([f = onFrameLoop([](GoogleAdMobController& c) {
                             c.rewardedFailures_ = 0;
                             c.invoke(&GoogleAdMobController::OnAdLoadedEvent, "OnAdLoadedEvent");
                         })] { f(); });
    ad.loadFailed.subscribe([f = onFrameLoop([](GoogleAdMobController& c) {
                                 c.rewardedFailed("OnAdFailedToLoadEvent",
                                                  &GoogleAdMobController::OnAdFailedToLoadEvent);
                             })](const AdvertError&) { f(); });
    ad.opened.subscribe([f = hookOnFrameLoop(&GoogleAdMobController::OnAdOpeningEvent, "OnAdOpeningEvent")] { f(); });
    ad.showFailed.subscribe([f = onFrameLoop([](GoogleAdMobController& c) {
                                 c.rewardedFailed("OnAdFailedToShowEvent",
                                                  &GoogleAdMobController::OnAdFailedToShowEvent);
                             })](const AdvertError&) { f(); });
    ad.closed.subscribe([f = onFrameLoop([](GoogleAdMobController& c) { c.rewardedClosed(); })] { f(); });
    // The network's own amount is never read: every payment is the game's.
    ad.rewardEarned.subscribe(
        [f = onFrameLoop([](GoogleAdMobController& c) { c.rewardEarned(); })](const AdvertReward&) { f(); });
    ad.load(CreateAdRequest());
}

// The clamp keeps the shift between 0 and 5. One failure gives 1 << 0 and so 2 seconds, five give
// 1 << 4 and 32 seconds, six give 64, which is cut to 60. More failures stay at 60, and a count of
// zero also gives 2.
float GoogleAdMobController::retryDelay(int failures) {
    // 2, 4, 8 ... seconds, at most a minute: soon after a hiccup, rarely
    // while the network stays away.
    return std::min(60.0f, 2.0f * static_cast<float>(1 << std::clamp(failures - 1, 0, 5)));
}

// The offer is ended before the hook runs, so its bindings already see the menu's flag lowered.
void GoogleAdMobController::rewardedFailed(const char* hook, Hook which) {
    endMoreCoinsOffer();
    invoke(which, hook);
    // A rewarded advert that failed, to load or to show, is spent; without
    // a new one the double reward and the extra coins would be gone for
    // the rest of the run.
    ++rewardedFailures_;
    // The counter has been raised by now, so the first failure after a good load waits 2 seconds
    // and the next one 4.
    callLater("RequestAndLoadRewardedAd", retryDelay(rewardedFailures_));
}

void GoogleAdMobController::interstitialLoadFailed() {
    ++interstitialFailures_;
    callLater("RequestAndLoadInterstitialAd", retryDelay(interstitialFailures_));
}

RewardOffer GoogleAdMobController::offerFromActiveScreen() const {
    RewardOffer offer;
    offer.buildIndex = engine().scenes().activeSceneBuildIndex();
    // Only a live sequencer has a reward panel to double: a level scene
    // without one offers no level reward, whatever its build number.
    if (RunningLevel* level = RunningLevel::current()) {
        offer.level = LevelHandle(level);
        offer.asker = offer.level.component();
        offer.levelReward = offer.asker && offer.asker->isLive();
    } else {
        offer.asker = menuOffer() ? menuOffer()->asker() : Handle<Component>();
    }
    offer.moreCoins = menuOffer() && menuOffer()->isUp();
    offer.paid = offer.levelReward && offer.asker && offer.asker == paidAsker_;
    return offer;
}

void GoogleAdMobController::ShowRewardedAd() {
    // Not checked for having loaded: a showing that fails reports itself
    // through the failed-to-show hook.
    offer_ = offerFromActiveScreen();
    if (!rewardedAd) {
        endMoreCoinsOffer();
        return;
    }
    if (rewardedAd->isLoading()) {
        // Not a failure: the advert is on its way, and its load goes on. The
        // offer stays open until the player leaves its screen.
        logLine("Rewarded ad is on its way: it is still loading; tap again once it has loaded");
        return;
    }
    rewardedAd->show();
}

void GoogleAdMobController::rewardEarned() {
    // The debt is stored before the hook runs, so if the game stops before the payment,
    // payOutstanding makes it good at the next start. The payment itself is not made here but in
    // GiveRewardHere.
    if (offer_ && !offer_->paid) RewardLedger::owe(offer_->amount());
    invoke(&GoogleAdMobController::OnUserEarnedRewardEvent, "OnUserEarnedRewardEvent");
}

void GoogleAdMobController::rewardedClosed() {
    // The menu's offer ends with its advert: left up, the flag would add the
    // menu's 100 to the next level's doubled reward.
    if (offer_) offer_->closed = true;
    endMoreCoinsOffer();
    invoke(&GoogleAdMobController::OnAdClosedEvent, "OnAdClosedEvent");
}

void GoogleAdMobController::endMoreCoinsOffer() {
    // The menu's flag belongs to its offer: left up after the offer ended,
    // it would add the menu's 100 to the next level's doubled reward. An
    // advert still on screen that pays later pays its offer all the same.
    if (offer_ && offer_->moreCoins && !offer_->paid) endMenuOffer();
}

// The offer itself is kept: if its reward still arrives, GiveRewardHere finds the asker gone and
// pays into the profile.
void GoogleAdMobController::onFrame() {
    // The menu that made the offer is gone (the player left it).
    if (offer_ && offer_->moreCoins && !offer_->paid && !offer_->asker) endMoreCoinsOffer();
}

void GoogleAdMobController::RequestAndLoadRewardedInterstitialAd() {
    std::shared_ptr<FrameQueue> frames = queue();
    const Handle<GoogleAdMobController> self(this);
    network().loadRewardedInterstitial(
        RewardedId, CreateAdRequest(),
        [frames, self](std::shared_ptr<RewardedInterstitialAdvert> advert, const std::optional<AdvertError>& error) {
            frames->post([self, advert, error] {
                GoogleAdMobController* c = self.get();
                if (!c) return;
                if (!advert) {
                    logLine("RewardedInterstitialAd load failed, error: " + (error ? error->message : std::string()));
                    return;
                }
                c->rewardedInterstitialAd = advert;
                logLine("RewardedInterstitialAd loaded");
                advert->opened.subscribe([f = c->onFrameLoop([](GoogleAdMobController&) {
                    logLine("Rewarded Interstitial presented.");
                })] { f(); });
                advert->closed.subscribe([f = c->onFrameLoop([](GoogleAdMobController& owner) {
                    logLine("Rewarded Interstitial dismissed.");
                    owner.rewardedInterstitialAd.reset();
                })] { f(); });
                advert->showFailed.subscribe([f = c->onFrameLoop([](GoogleAdMobController& owner) {
                    logLine("Rewarded Interstitial failed to present.");
                    owner.rewardedInterstitialAd.reset();
                })](const AdvertError&) { f(); });
            });
        });
}

void GoogleAdMobController::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) {
        logLine("Rewarded ad is not ready yet.");
        return;
    }
    offer_ = offerFromActiveScreen();
    // The debt is recorded first here too, but the payment is then called directly instead of
    // through OnUserEarnedRewardEvent.
    rewardedInterstitialAd->show([f = onFrameLoop([](GoogleAdMobController& c) {
                                      if (c.offer_ && !c.offer_->paid) RewardLedger::owe(c.offer_->amount());
                                      c.GiveRewardHere();
                                  })](const AdvertReward&) { f(); });
}

void GoogleAdMobController::payLevelReward(RunningLevel& level) {
    if (CurrencyCollectEffect* effect = liveCollectEffect()) {
        Button* button = level.doubleRewardButton().get();
        effect->setStartPoint(button ? &button->gameObject() : nullptr);
        effect->play(kLevelReward);
    }
    level.payAdvertReward(kLevelReward);
}

void GoogleAdMobController::GiveRewardHere() {
    // An advert shown by some other path (a scene control, a test) pays
    // the screen that is up now.
    if (!offer_) offer_ = offerFromActiveScreen();
    RewardOffer& offer = *offer_;
    if (offer.paid) {
        logLine("GiveRewardHere: this reward is already paid");
        return;
    }
    offer.paid = true;
    const int amount = offer.amount();
    // A reward that arrives after its level has gone (home, next level, a
    // retry) must not land in whatever screen is up now.
    const bool askerHere = offer.asker && offer.buildIndex == engine().scenes().activeSceneBuildIndex();
    if (!askerHere) {
        if (offer.moreCoins) endMenuOffer();
        RewardLedger::payIntoProfile(amount, "GiveRewardHere: the screen that offered the advert is gone; " +
                                                 std::to_string(amount) + " paid into the profile");
        return;
    }
    if (RunningLevel* level = offer.level.get()) {
        payLevelReward(*level);
        paidAsker_ = offer.asker;
    }
    if (offer.moreCoins) {
        menuOffer()->pay();
        endMenuOffer();
    }
    RewardLedger::settle(amount);
}

// Nothing in this controller calls this or its rewarded twin; they are registered by name so that
// a closing hook can be bound to them and load the next advert.
void GoogleAdMobController::interstitialadclosingevent() { RequestAndLoadInterstitialAd(); }

void GoogleAdMobController::rewardedadclosingevent() { RequestAndLoadRewardedAd(); }

void GoogleAdMobController::SendNotification() {
    NotificationRequest request;
    request.title = "Zuvy Girl";
    request.text = "New challenge unlocked";
    request.delay = std::chrono::hours(24) + std::chrono::minutes(0) + std::chrono::seconds(0);
    request.data = "AppWasOpenFromNotification";
    engine().service<Notifications>().schedule(request);
}

// The strings are the names by which fields and methods are reached from outside the code, so
// renaming one breaks whatever refers to it. resetStatics empties Instance, so that a later start
// does not find the previous controller registered.
ZUVY_REGISTER(GoogleAdMobController) {
    using G = GoogleAdMobController;
    cls.base<Component>()
        .field("OnAdLoadedEvent", &G::OnAdLoadedEvent)
        .field("OnAdFailedToLoadEvent", &G::OnAdFailedToLoadEvent)
        .field("OnAdOpeningEvent", &G::OnAdOpeningEvent)
        .field("OnAdFailedToShowEvent", &G::OnAdFailedToShowEvent)
        .field("OnUserEarnedRewardEvent", &G::OnUserEarnedRewardEvent)
        .field("OnAdClosedEvent", &G::OnAdClosedEvent)
        .field("OnAdClosedEventint", &G::OnAdClosedEventint)
        .field("BannerId", &G::BannerId)
        .field("RectBannerId", &G::RectBannerId)
        .field("InterstitialId", &G::InterstitialId)
        .field("RewardedId", &G::RewardedId)
        .staticField("Instance", &G::Instance)
        .op("ShowBannerAd", &G::ShowBannerAd)
        .op("ShowRectBannerAd", &G::ShowRectBannerAd)
        .op("HideBannerAd", &G::HideBannerAd)
        .op("HideRectBannerAd", &G::HideRectBannerAd)
        .op("RequestAndLoadInterstitialAd", &G::RequestAndLoadInterstitialAd)
        .op("ShowInterstitialAd", &G::ShowInterstitialAd)
        .op("DestroyInterstitialAd", &G::DestroyInterstitialAd)
        .op("RequestAndLoadRewardedAd", &G::RequestAndLoadRewardedAd)
        .op("ShowRewardedAd", &G::ShowRewardedAd)
        .op("RequestAndLoadRewardedInterstitialAd", &G::RequestAndLoadRewardedInterstitialAd)
        .op("ShowRewardedInterstitialAd", &G::ShowRewardedInterstitialAd)
        .op("GiveRewardHere", &G::GiveRewardHere)
        .op("interstitialadclosingevent", &G::interstitialadclosingevent)
        .op("rewardedadclosingevent", &G::rewardedadclosingevent)
        .op("SendNotification", &G::SendNotification)
        .resetStatics([] { GoogleAdMobController::Instance = nullptr; });
}

}  // namespace zuvy
