#include "app/Headless.h"

#include <iostream>

#include "app/StartPoint.h"
#include "app/StartScene.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/store/Store.h"

namespace zuvy {

namespace {
// A fixed step, independent of the real clock: the default 600 frames make 10 seconds of game
// time.
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
constexpr int kDefaultHeadlessFrames = 600;
}  // namespace

int runHeadless(const Options& options) {
    EngineConfig config;
    if (options.assets) config.assetsDir = *options.assets;
    config.profilePath = options.profile ? *options.profile : defaultProfilePath();
    config.logEcho = &std::cerr;
    config.logFile = options.logFile;
    config.logDetail = options.verbose;
    TypeRegistry::resetStatics();
    Engine engine(config);
    // The same network a window run would have, so a headless run of a level
    // sees adverts load and fail as asked.
    if (options.ads)
        SimulatedAdNetwork::of(engine).configure(
            AdSimulationSettings::automatic(options.ads->fill, options.ads->latency));
    StartPoint start = startPointOf(options);
    addImplicitChallenge(start.scene, engine.store(), start.statics);
    for (const StartStatic& s : start.statics) applyStartStatic(s);
    if (auto error = engine.scenes().loadNow(start.scene)) {
        // The log has the error already; on standard error it is said once.
        std::cerr << "zuvy: cannot start scene " << start.scene
                  << (engine.log().toFile() ? ": " + *error : std::string("; the error is above")) << '\n';
        return 1;
    }
    const int frames = options.frames.value_or(kDefaultHeadlessFrames);
    for (int i = 0; i < frames; ++i) engine.frame(kHeadlessFrameTime);
    std::cerr << "ran " << frames << " frames headless; active scene " << engine.scenes().activeSceneName();
    for (const StartStatic& s : start.statics) {
        if (s.className == "LevelController") std::cerr << ", story level " << s.value;
        if (s.className == "myLevelController") std::cerr << ", challenge " << s.value;
    }
    std::cerr << '\n';
    return 0;
}

}  // namespace zuvy
