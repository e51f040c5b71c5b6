// The chase level's whole headless frame: the story scene at level 3, the
// girl running laps round the roundabout on the stick, the bully after her
// on the navigation mesh, every callback, the physics step and the crowd
// step. Frames of 0.02 s, so that each one holds exactly one fixed step.
// Reports the frame's median and 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "activities/EnemyController.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "story/ActivityController.h"
#include "story/LevelController.h"

namespace zuvy {
namespace {

constexpr float kFrame = 0.02f;

// One lap of the octagon the win scenario runs: stick direction and frames.
struct Leg {
    float horizontal, vertical;
    int frames;
};
constexpr Leg kLap[] = {{1, 1, 60},   {0, 1, 120},  {-1, 1, 60}, {-1, 0, 120},
                        {-1, -1, 60}, {0, -1, 120}, {1, -1, 60}, {1, 0, 120}};

bool startChase(Engine& engine) {
    LevelController::CurrentLevel = 2;
    if (engine.scenes().loadNow("qwerty")) return false;
    engine.frame(kFrame);
    ActivityController::Instance->StartActivity();
    ActivityController::Instance->EnableControllers();
    Input& input = engine.service<Input>();
    input.setAxis("Horizontal", 1);
    input.setAxis("Vertical", 0);
    for (int i = 0; i < 60; ++i) engine.frame(kFrame);
    return true;
}

void BM_ChaseLevelFrame(benchmark::State& state) {
    // Program start: the statics at their first values, as the game has them
    // before any scene loads.
    TypeRegistry::resetStatics();
    Engine engine;
    if (!startChase(engine)) {
        state.SkipWithError("the story scene did not load");
        return;
    }
    Input& input = engine.service<Input>();
    std::vector<double> micros;
    micros.reserve(1 << 20);
    std::size_t leg = 0;
    int left = kLap[0].frames;
    int restarts = 0;
    double chased = 0;  // metres the chaser ran, to show it really chased
    for (auto _ : state) {
        if (left == 0) {
            leg = (leg + 1) % std::size(kLap);
            left = kLap[leg].frames;
        }
        input.setAxis("Horizontal", kLap[leg].horizontal);
        input.setAxis("Vertical", kLap[leg].vertical);
        --left;
        const Vec3 chaserWas = EnemyController::Instance->transform().position();
        const auto begin = std::chrono::steady_clock::now();
        engine.frame(kFrame);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());

        // Keep the chase going: the meter never fills, a catch starts the
        // level again, and the chaser's distance lines do not pile up.
        state.PauseTiming();
        chased += distance(chaserWas, EnemyController::Instance->transform().position());
        Image& meter = *LevelController::Instance->FillImage;
        if (meter.fillAmount() > 0.9f) meter.setFillAmount(0);
        if (ActivityController::Instance->IsDie) {
            ++restarts;
            if (!startChase(engine)) state.SkipWithError("reload failed");
        }
        if (engine.log().lines().size() > 10000) engine.log().clear();
        state.ResumeTiming();
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["chased_m"] = chased;
    state.counters["catches"] = restarts;
}
BENCHMARK(BM_ChaseLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
}  // namespace zuvy

BENCHMARK_MAIN();
