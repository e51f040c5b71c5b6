#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSimulationSettings.h"
#include "platform/ads/AdWorker.h"
#include "platform/ads/AdvertBackend.h"

namespace zuvy {

// The simulated ad network behind SimulatedAdNetwork: the state of every
// advert, what is on screen, and the levers that answer in manual mode. State
// is guarded by one mutex; events are raised on the worker with it released,
// and no advert or game callback is ever destroyed while it is held.
class AdSimulation final : public AdvertBackend, public std::enable_shared_from_this<AdSimulation> {
public:
    struct LoadRecord {
        AdvertId advert = 0;
        AdvertFormat format = AdvertFormat::Banner;
        std::string unitId;
        std::vector<std::string> keywords;
    };

    static std::shared_ptr<AdSimulation> create(const AdSimulationSettings& settings);
    ~AdSimulation() override;

    // Throws std::invalid_argument for a fill outside 0..1 or a negative time.
    // Loads still waiting for a lever are answered once the mode is Auto.
    void configure(const AdSimulationSettings& settings);
    AdSimulationSettings settings() const;

    void initialize(AdNetwork::InitHandler onComplete);
    bool initialised() const;
    void setPolicy(const AdvertPolicy& policy);
    AdvertPolicy policy() const;
    void setPauseOnBackground(bool pause);
    bool pausesOnBackground() const;

    std::shared_ptr<BannerAdvert> createBanner(const std::string& unitId, BannerSize size, BannerPlacement placement);
    std::shared_ptr<InterstitialAdvert> createInterstitial(const std::string& unitId);
    std::shared_ptr<RewardedAdvert> createRewarded(const std::string& unitId);
    void loadRewardedInterstitial(const std::string& unitId, const AdvertRequest& request,
                                  AdNetwork::RewardedInterstitialHandler onComplete);

    void load(AdvertId advert, const AdvertRequest& request) override;
    void show(AdvertId advert) override;
    bool isLoaded(AdvertId advert) const override;
    bool isLoading(AdvertId advert) const override;
    void destroy(AdvertId advert) override;

    // Levers. Each returns once its events have been raised on the worker;
    // false or 0 when there was nothing to act on.
    int completeLoads();
    int failLoads();
    bool earn();                            // the rewarding advert on screen pays
    bool close();                           // whatever is on screen closes
    bool failShow();                        // the full-screen advert on screen fails to show
    bool click();                           // the player taps what is on screen
    bool clickBanner(AdvertFormat format);  // opens the banner's landing page

    // Moves the network's clock on; jobs that fall due run now.
    void advanceTo(double seconds);
    std::vector<std::string> takeErrors();
    // Program start again: adverts forgotten, nothing on screen, not initialised.
    void reset();
    void stop();

    AdOverlay overlay() const;
    std::vector<LoadRecord> loads() const;
    int pendingLoads() const;
    std::uint64_t workerWakeups() const { return worker_.wakeups(); }

private:
    enum class State { Idle, Loading, Loaded, OnScreen, Used, Failed };
    struct Record {
        std::weak_ptr<Advert> advert;
        // Kept alive by the network: a rewarded interstitial until it is handed
        // over, a full-screen advert while it is on screen.
        std::shared_ptr<Advert> held;
        AdvertFormat format = AdvertFormat::Banner;
        std::string unitId;
        BannerSize size;
        BannerPlacement placement = BannerPlacement::Top;
        State state = State::Idle;
        std::uint64_t loadTicket = 0;
        AdNetwork::RewardedInterstitialHandler handOver;
    };
    struct PendingLoad {
        AdvertId advert;
        std::uint64_t ticket;
    };
    struct Screen {
        AdvertId advert = 0;
        std::uint64_t ticket = 0;
        double countdownEnd = 0;
        bool closable = false;
        bool rewarded = false;
        bool landingPage = false;  // a banner's, opened by a click
    };

    explicit AdSimulation(const AdSimulationSettings& settings);

    AdvertId addRecord(Record record);  // call with the mutex held
    // An interstitial or rewarded advert, recorded as idle.
    template <class Advert>
    std::shared_ptr<Advert> createFullScreen(const std::string& unitId);
    void sweep(std::vector<Record>& expired);
    void scheduleOutcome(AdvertId advert, std::uint64_t ticket);
    int answerLoads(bool filled);
    bool leverOnScreen(bool fullScreenOnly, void (AdSimulation::*job)(std::uint64_t));

    // Jobs, run on the worker.
    void finishInit(const AdNetwork::InitHandler& onComplete);
    void finishLoad(AdvertId advert, std::uint64_t ticket, const std::optional<AdvertError>& error);
    void refuseShow(AdvertId advert, const AdvertError& error);
    void refuseLoad(AdvertId advert, const AdvertError& error);
    void openScreen(std::uint64_t ticket);
    void countdownDone(std::uint64_t ticket);
    void payReward(std::uint64_t ticket);
    void closeScreen(std::uint64_t ticket);
    void failScreen(std::uint64_t ticket);
    void clickScreen(std::uint64_t ticket);

    mutable std::mutex mutex_;
    AdSimulationSettings settings_;
    std::mt19937_64 random_;
    AdvertPolicy policy_;
    bool pauseOnBackground_ = false;
    bool initialised_ = false;
    std::map<AdvertId, Record> records_;
    std::vector<PendingLoad> pending_;
    std::optional<Screen> screen_;
    std::vector<LoadRecord> loads_;
    AdvertId nextId_ = 1;
    std::uint64_t nextTicket_ = 1;
    AdWorker worker_;  // last: its thread runs jobs that use everything above
};

}  // namespace zuvy
