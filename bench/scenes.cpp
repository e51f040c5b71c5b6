// Scene changes headless, with the game's own assets: the menu to a story
// level, a story level to the next, the menu's level pages' copy of the story
// scene (built, never run), and the menu itself. Each is the whole load as the
// end of a frame pays for it: the old scene unloaded, the new one made and
// started.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "story/LevelController.h"

namespace zuvy {
namespace {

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

}  // namespace
}  // namespace zuvy

BENCHMARK_MAIN();
