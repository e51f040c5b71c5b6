#include "app/Headless.h"

#include <iostream>

#include "app/StartPoint.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/store/Store.h"

namespace zuvy {

namespace {
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
constexpr int kDefaultHeadlessFrames = 600;
}  // namespace

int runHeadless(const Options& options) {
    EngineConfig config;
    if (options.assets) config.assetsDir = *options.assets;
    config.profilePath = options.profile ? *options.profile : defaultProfilePath();
    config.logEcho = &std::cerr;
    config.logFile = options.logFile;
    TypeRegistry::resetStatics();
    Engine engine(config);
    // The same network a window run would have, so a headless run of a level
    // sees adverts load and fail as asked.
    if (options.ads) SimulatedAdNetwork::of(engine).configure(AdSimulationSettings::automatic(options.ads->fill, options.ads->latency));
    const StartPoint start = startPointOf(options);
    for (const StartStatic& s : start.statics) applyStartStatic(s);
    if (auto error = engine.scenes().loadNow(start.scene)) {
        std::cerr << "zuvy: cannot start: " << *error << '\n';
        return 1;
    }
    const int frames = options.frames.value_or(kDefaultHeadlessFrames);
    for (int i = 0; i < frames; ++i) engine.frame(kHeadlessFrameTime);
    std::cerr << "ran " << frames << " frames headless; active scene " << engine.scenes().activeSceneName();
    if (options.level) std::cerr << ", story level " << *options.level;
    if (options.challenge) std::cerr << ", challenge " << *options.challenge;
    std::cerr << '\n';
    return 0;
}

}  // namespace zuvy
