#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSimulation.h"
#include "platform/ads/AdSimulationSettings.h"
#include "platform/engine/EngineSystem.h"

namespace zuvy {

class Engine;

// The ad network of headless and desktop runs. Its clock is the engine's
// unscaled time, moved on once per frame before the frame queue is drained,
// so an answer that falls due in a frame reaches the game in that frame.
// The levers are for the scenario runner and tests; the front end draws
// overlay() and calls close() (and click()) when the player presses.
class SimulatedAdNetwork final : public AdNetwork, public EngineSystem {
public:
    explicit SimulatedAdNetwork(Engine& engine, const AdSimulationSettings& settings = {});
    ~SimulatedAdNetwork() override;

    // The engine's network, which must be this simulated one.
    static SimulatedAdNetwork& of(Engine& engine);

    void initialize(InitHandler onComplete) override;
    void setPolicy(const AdvertPolicy& policy) override;
    AdvertPolicy policy() const override;
    void setPauseOnBackground(bool pause) override;
    bool pausesOnBackground() const override;
    std::shared_ptr<BannerAdvert> createBanner(const std::string& unitId, BannerSize size,
                                               BannerPlacement placement) override;
    std::shared_ptr<InterstitialAdvert> createInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardedAdvert> createRewarded(const std::string& unitId) override;
    void loadRewardedInterstitial(const std::string& unitId, const AdvertRequest& request,
                                  RewardedInterstitialHandler onComplete) override;

    // Throws std::invalid_argument for values out of range.
    void configure(const AdSimulationSettings& settings);
    AdSimulationSettings settings() const;
    bool initialised() const;

    // Levers: see AdSimulation. Callbacks that throw are logged, one line each.
    int completeLoads();
    int failLoads();
    bool earn();
    bool close();
    bool failShow();
    bool click();
    bool clickBanner(AdvertFormat format);

    AdOverlay overlay() const;
    bool coversScreen() const override;
    bool closeByBack() override;
    std::vector<AdSimulation::LoadRecord> loads() const;
    int pendingLoads() const;
    // How often the network's thread has woken (AdWorker::wakeups()).
    std::uint64_t workerWakeups() const;

    // Before the frame queue (FrameQueueSystem), which hands the answers to the game.
    int systemOrder() const override { return -20; }
    void frame() override;
    void restart() override;

private:
    void reportErrors();

    Engine& engine_;
    std::shared_ptr<AdSimulation> simulation_;
};

}  // namespace zuvy
