/*
 * Presents an AdSimulation to the engine as its ad network service. The simulation holds the ad
 * state, and most methods here simply forward to it. Each frame its clock is set to the engine's
 * unscaled time, and the levers act on it between frames. Errors from advert callbacks gather in
 * the simulation and are taken out and logged after a lever or a frame.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <stdexcept>

#include "platform/engine/Engine.h"

namespace zuvy {

SimulatedAdNetwork::SimulatedAdNetwork(Engine& engine, const AdSimulationSettings& settings)
    : engine_(engine), simulation_(AdSimulation::create(settings)) {}

// The simulation is shared, so dropping this pointer alone would not end it while another holder
// remained; it is stopped explicitly.
SimulatedAdNetwork::~SimulatedAdNetwork() { simulation_->stop(); }

SimulatedAdNetwork& SimulatedAdNetwork::of(Engine& engine) {
    // The cast works on an address because a failed pointer cast gives null, which leads to the
    // clear message below; a reference cast would throw std::bad_cast instead.
    auto* simulated = dynamic_cast<SimulatedAdNetwork*>(&engine.service<AdNetwork>());
    if (!simulated) throw std::logic_error("the installed ad network is not the simulated one");
    return *simulated;
}

void SimulatedAdNetwork::initialize(InitHandler onComplete) { simulation_->initialize(std::move(onComplete)); }
void SimulatedAdNetwork::setPolicy(const AdvertPolicy& policy) { simulation_->setPolicy(policy); }
AdvertPolicy SimulatedAdNetwork::policy() const { return simulation_->policy(); }
void SimulatedAdNetwork::setPauseOnBackground(bool pause) { simulation_->setPauseOnBackground(pause); }
bool SimulatedAdNetwork::pausesOnBackground() const { return simulation_->pausesOnBackground(); }

std::shared_ptr<BannerAdvert> SimulatedAdNetwork::createBanner(const std::string& unitId, BannerSize size,
                                                               BannerPlacement placement) {
    return simulation_->createBanner(unitId, size, placement);
}

std::shared_ptr<InterstitialAdvert> SimulatedAdNetwork::createInterstitial(const std::string& unitId) {
    return simulation_->createInterstitial(unitId);
}

std::shared_ptr<RewardedAdvert> SimulatedAdNetwork::createRewarded(const std::string& unitId) {
    return simulation_->createRewarded(unitId);
}

void SimulatedAdNetwork::loadRewardedInterstitial(const std::string& unitId, const AdvertRequest& request,
                                                  RewardedInterstitialHandler onComplete) {
    simulation_->loadRewardedInterstitial(unitId, request, std::move(onComplete));
}

void SimulatedAdNetwork::configure(const AdSimulationSettings& settings) { simulation_->configure(settings); }
AdSimulationSettings SimulatedAdNetwork::settings() const { return simulation_->settings(); }
bool SimulatedAdNetwork::initialised() const { return simulation_->initialised(); }

int SimulatedAdNetwork::completeLoads() {
    // The result is kept while the errors are logged, so those already recorded when the lever
    // returns appear now and not a frame later. The other levers follow the same pattern.
    const int n = simulation_->completeLoads();
    reportErrors();
    return n;
}

int SimulatedAdNetwork::failLoads() {
    const int n = simulation_->failLoads();
    reportErrors();
    return n;
}

bool SimulatedAdNetwork::earn() {
    const bool acted = simulation_->earn();
    reportErrors();
    return acted;
}

bool SimulatedAdNetwork::close() {
    const bool acted = simulation_->close();
    reportErrors();
    return acted;
}

bool SimulatedAdNetwork::failShow() {
    const bool acted = simulation_->failShow();
    reportErrors();
    return acted;
}

bool SimulatedAdNetwork::click() {
    const bool acted = simulation_->click();
    reportErrors();
    return acted;
}

bool SimulatedAdNetwork::clickBanner(AdvertFormat format) {
    const bool acted = simulation_->clickBanner(format);
    reportErrors();
    return acted;
}

AdOverlay SimulatedAdNetwork::overlay() const { return simulation_->overlay(); }
bool SimulatedAdNetwork::coversScreen() const { return simulation_->overlay().screen.has_value(); }

bool SimulatedAdNetwork::closeByBack() {
    const AdOverlay now = simulation_->overlay();
    // close() runs only when a screen advert is up and may be closed. False therefore also covers
    // an advert that cannot be closed yet, which coversScreen() tells apart.
    return now.screen && now.screen->closable && close();
}
std::vector<AdSimulation::LoadRecord> SimulatedAdNetwork::loads() const { return simulation_->loads(); }
int SimulatedAdNetwork::pendingLoads() const { return simulation_->pendingLoads(); }
std::uint64_t SimulatedAdNetwork::workerWakeups() const { return simulation_->workerWakeups(); }

void SimulatedAdNetwork::frame() {
    // This passes an absolute time, not a step. As it is unscaled, adverts move on even while a
    // time scale of 0 holds the game.
    simulation_->advanceTo(engine_.clock().unscaledTime());
    reportErrors();
}

void SimulatedAdNetwork::restart() { simulation_->reset(); }

// Must run on the frame thread, and so must the levers that end in it.
void SimulatedAdNetwork::reportErrors() {
    // The worker must not write the log itself: the log belongs to the frame thread.
    for (const std::string& error : simulation_->takeErrors())
        engine_.log().write("ads: an advert callback failed: " + error);
}

}  // namespace zuvy
