// The simulated ad network's cost to a frame where nothing happens: an
// initialised network with an advert loaded and none due. Its worker thread
// must sleep through such frames (wakeups_per_frame 0), so the frame pays
// only for a look at what is due.
#include <benchmark/benchmark.h>

#include "platform/ads/AdvertRequest.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeRegistry.h"

namespace {

void BM_QuietFrameWithAdNetwork(benchmark::State& state) {
    zuvy::TypeRegistry::resetStatics();
    zuvy::Engine engine;
    engine.scenes().createEmptyScene("qwerty");
    auto& network = zuvy::SimulatedAdNetwork::of(engine);
    network.configure(zuvy::AdSimulationSettings::automatic(1.0, 0.5));
    network.initialize([](auto&&...) {});
    auto interstitial = network.createInterstitial("unit/interstitial");
    interstitial->load(zuvy::AdvertRequest{});
    for (int i = 0; i < 120; ++i) engine.frame(1.0f / 60.0f);  // the answers have come
    const std::uint64_t before = network.workerWakeups();
    for (auto _ : state) engine.frame(1.0f / 60.0f);
    state.counters["wakeups_per_frame"] =
        static_cast<double>(network.workerWakeups() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_QuietFrameWithAdNetwork)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
