// The engine core's costs: one frame of a big scene of scripted components,
// and loading a big scene file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/scene/YamlFile.h"

namespace zuvy {

// Three small scripts of the kind game objects carry: each does a little
// work in its frame callback, one also in the fixed step.
struct Spinner : Component {
    float angle = 0;
    void onFrame() override { angle += 1.0f; }
};
struct Counter : Component {
    int ticks = 0;
    void onFixedStep() override { ++ticks; }
    void onFrame() override { ++ticks; }
};
struct Follower : Component {
    float speed = 1;
    void onAfterFrame() override { speed *= 0.999f; }
};
ZUVY_REGISTER(Spinner) { cls.field("angle", &Spinner::angle); }
ZUVY_REGISTER(Counter) { cls.field("ticks", &Counter::ticks); }
ZUVY_REGISTER(Follower) { cls.field("speed", &Follower::speed); }

namespace {

constexpr int kObjects = 10000;

void BM_FrameOfScriptedScene(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.scenes().createEmptyScene("bench");
    for (int i = 0; i < kObjects; ++i) {
        SceneObject& o = scene.createObject("Object");
        o.addComponent<Spinner>();
        o.addComponent<Counter>();
        o.addComponent<Follower>();
    }
    engine.frame(0.02f);  // first frames out of the way
    for (auto _ : state) {
        engine.frame(0.02f);  // one fixed step per frame
    }
    // Every live component gets three callbacks a frame (fixed step, frame,
    // after frame), most of them empty: the cost of the engine's dispatch.
    state.counters["callbacks_per_frame"] = static_cast<double>(kObjects * 3 * 3);
}
BENCHMARK(BM_FrameOfScriptedScene)->Unit(benchmark::kMicrosecond);

std::filesystem::path writeBigScene(int objects) {
    const auto dir = std::filesystem::temp_directory_path() / "zuvy-bench-assets";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream out(dir / "scenes" / "qwerty.yaml");
    out << "objects:\n";
    // Fifty groups of a hundred objects, each with a script and a reference.
    for (int g = 0; g < objects / 100; ++g) {
        out << "  - name: Group" << g << "\n    children:\n";
        for (int i = 0; i < 99; ++i) {
            out << "      - name: Item" << i << "\n        position: [" << i << ", 0, " << g << "]\n"
                << "        components:\n          - type: Spinner\n            angle: " << i << ".5\n";
        }
    }
    return dir;
}

void BM_LoadSceneFile(benchmark::State& state) {
    const auto dir = writeBigScene(5000);
    EngineConfig config;
    config.assetsDir = dir;
    Engine engine(config);
    for (auto _ : state) {
        // The previous copy's unload is not part of loading this one.
        state.PauseTiming();
        engine.scenes().unloadAll();
        state.ResumeTiming();
        if (auto error = engine.scenes().loadNow("qwerty")) state.SkipWithError(error->c_str());
    }
    state.counters["objects"] = 5000;
}
BENCHMARK(BM_LoadSceneFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parse alone, to tell the YAML reader's share from building the objects.
void BM_ParseSceneFile(benchmark::State& state) {
    const auto dir = writeBigScene(5000);
    for (auto _ : state) {
        SceneFileReader reader(dir / "scenes" / "qwerty.yaml");
        std::size_t entries = 0;
        reader.forEachObject([&](const YAML::Node&, int) { ++entries; });
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(BM_ParseSceneFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// Kibibytes of a /proc/self/status line ("VmRSS:", "VmHWM:").
long statusKiB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + std::strlen(key), nullptr, 10);
    return -1;
}

// The peak memory of loading a 50 MB scene file, as a multiple of the
// file's size: what the parse holds at once plus the objects it makes.
void BM_LoadLargeSceneMemory(benchmark::State& state) {
    const auto dir = writeBigScene(400'000);
    const auto bytes = std::filesystem::file_size(dir / "scenes" / "qwerty.yaml");
    EngineConfig config;
    config.assetsDir = dir;
    double peakMiB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>(config);
        const long before = statusKiB("VmRSS:");
        std::ofstream("/proc/self/clear_refs") << "5";  // restart the peak from here
        state.ResumeTiming();
        if (auto error = engine->scenes().loadNow("qwerty")) state.SkipWithError(error->c_str());
        state.PauseTiming();
        peakMiB = static_cast<double>(statusKiB("VmHWM:") - before) / 1024.0;
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["file_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["peak_MiB"] = peakMiB;
    state.counters["peak_per_file_byte"] = peakMiB * 1024.0 * 1024.0 / static_cast<double>(bytes);
}
BENCHMARK(BM_LoadLargeSceneMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace zuvy

BENCHMARK_MAIN();
