// Scene changes headless, with the game's own assets: the menu to a story
// level, a story level to the next, the menu's level pages' copy of the story
// scene (built, never run), and the menu itself. Each is the whole load as the
// end of a frame pays for it: the old scene unloaded, the new one made and
// started.
#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/engine/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "story/LevelController.h"

namespace zuvy {
namespace {

// Bytes handed out by the allocator and not freed yet (0 where unknown).
double heapInUseMb() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#else
    return 0;
#endif
}

void loadOrFail(benchmark::State& state, Engine& engine, const char* scene) {
    if (auto error = engine.scenes().loadNow(scene)) state.SkipWithError(error->c_str());
}

void BM_MenuToLevel(benchmark::State& state) {
    TypeRegistry::resetStatics();
    Engine engine;
    for (auto _ : state) {
        state.PauseTiming();
        loadOrFail(state, engine, "MainGUi");
        engine.frame(1.0f / 60);
        LevelController::CurrentLevel = 4;
        state.ResumeTiming();
        loadOrFail(state, engine, "qwerty");
    }
}
BENCHMARK(BM_MenuToLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LevelToLevel(benchmark::State& state) {
    TypeRegistry::resetStatics();
    Engine engine;
    int level = 0;
    loadOrFail(state, engine, "qwerty");
    for (auto _ : state) {
        state.PauseTiming();
        engine.frame(1.0f / 60);
        LevelController::CurrentLevel = level++ % 15;
        state.ResumeTiming();
        loadOrFail(state, engine, "qwerty");
    }
}
BENCHMARK(BM_LevelToLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LevelToMenu(benchmark::State& state) {
    TypeRegistry::resetStatics();
    Engine engine;
    for (auto _ : state) {
        state.PauseTiming();
        loadOrFail(state, engine, "qwerty");
        engine.frame(1.0f / 60);
        state.ResumeTiming();
        loadOrFail(state, engine, "MainGUi");
    }
}
BENCHMARK(BM_LevelToMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the level pages pay to open, before any picture is drawn.
void BM_InertStoryScene(benchmark::State& state) {
    TypeRegistry::resetStatics();
    Engine engine;
    loadOrFail(state, engine, "MainGUi");
    for (auto _ : state) {
        auto scene = engine.scenes().buildInert("qwerty");
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InertStoryScene)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same when no build of the story scene is kept yet: read from its files.
// The heap each holds: the kept build, the copy beside it.
void BM_InertStorySceneFromFiles(benchmark::State& state) {
    TypeRegistry::resetStatics();
    Engine engine;
    loadOrFail(state, engine, "MainGUi");
    double kept = 0, copy = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.scenes().forgetBuiltScenes();
        const double before = heapInUseMb();
        state.ResumeTiming();
        auto scene = engine.scenes().buildInert("qwerty");
        state.PauseTiming();
        const double both = heapInUseMb();
        scene.reset();
        kept = heapInUseMb() - before;
        copy = both - before - kept;
        state.ResumeTiming();
    }
    state.counters["kept_build_MB"] = kept;
    state.counters["copy_MB"] = copy;
}
BENCHMARK(BM_InertStorySceneFromFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zuvy

BENCHMARK_MAIN();
